#pragma once

#include "session/global_library.h"

#include <QTemporaryDir>

namespace vorda::fuzz {

// One session of the module on a small demo database (one day of 500
// carcasses on 2025-03-10), made once per process: logging in costs a slow
// password hash, far too slow to repeat for every input.
class SessionFixture {
public:
    static SessionFixture& instance();
    data::Connection& connection() { return *library_.DBXConnection(); }
    const QString& databasePath() const { return databasePath_; }

private:
    SessionFixture();

    QTemporaryDir dir_;
    QString databasePath_;
    session::TGlobal_Library library_;
};

} // namespace vorda::fuzz
