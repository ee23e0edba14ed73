#pragma once

#include "session/global_library.h"

#include <QDate>
#include <QTemporaryDir>

#include <memory>

namespace vorda::camara::test {

// The demo database of today (a small day), and the module's session on it
// with company 1 as the default company. One per test program: the windows
// under test all talk to it.
//
// Company 1 prints the emission date, company 2 does not. The line box lists
// "Abate Bovinos - Linha 1" (line 1) and "Abate Bovinos - Linha 2" (line 2)
// of company 1, then "Abate Bovinos" (line 5) of company 2. Company 1's chill
// chambers in the chamber search are 101 to 110; the destinations of type 'P'
// are ARS, CHI, CHN, HIL, MI, RUS and UE.
class DemoSession {
public:
    static DemoSession& instance();
    // Closes the session while Qt is still up (the test program's main calls
    // it before its application object goes): a session left to static
    // destruction outlives Qt's SQL connection registry and leaks its driver.
    static void release();

    QDate day() const { return day_; }
    const QString& connectionFile() const { return connectionFile_; }
    session::TGlobal_Library& library() { return *library_; }

    // Values under an IN-list key, in the order they were written.
    QStringList inList(int key);

private:
    DemoSession();

    QTemporaryDir dir_;
    QDate day_;
    QString connectionFile_;
    std::unique_ptr<session::TGlobal_Library> library_;
};

} // namespace vorda::camara::test
