#include "session/connection_text.h"

#include "data/connection.h"
#include "session/ansi_codepage.h"

#include <QRegularExpression>

#include <cstring>

namespace vorda::session {

ConnectionText::ConnectionText(const QString& text)
    : lines_(text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {}

ConnectionText ConnectionText::fromAnsi(const char* text) {
    return ConnectionText(text ? session::fromAnsi(QByteArrayView(text, std::strlen(text))) : QString());
}

QString ConnectionText::value(const QString& name) const {
    for (const QString& line : lines_) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

void ConnectionText::applyTo(data::Connection& connection) const {
    connection.setDatabase(value(QStringLiteral("SERVER NAME")));
    connection.setUserName(value(QStringLiteral("USER NAME")));
    connection.setPassword(value(QStringLiteral("PASSWORD")));
    connection.setParam(QStringLiteral("DEFAULT COMPANY"), value(QStringLiteral("DEFAULT COMPANY")));
}

} // namespace vorda::session
