#pragma once

#include <QString>

namespace vorda::session {

// What the programs take from a connection file F.conn: its text (the host's
// NAME=VALUE lines, UTF-8), and the module settings F.ini beside it unless
// VORDA_SETTINGS already names a settings file.

// The file's whole text; std::runtime_error naming the path when unreadable.
QString readTextFile(const QString& path);

// Points VORDA_SETTINGS at F.ini beside F.conn when that file exists and the
// variable is unset.
void useSettingsBeside(const QString& connectionFile);

} // namespace vorda::session
