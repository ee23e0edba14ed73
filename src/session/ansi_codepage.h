#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vorda::session {

// The host speaks the Windows ANSI code page (Windows-1252): the connection
// text arrives in it and the notification log is written in it.
QString fromAnsi(QByteArrayView text);
// Characters the code page cannot hold become '?'.
QByteArray toAnsi(QStringView text);

} // namespace vorda::session
