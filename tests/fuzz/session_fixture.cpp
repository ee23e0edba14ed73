// The session shared by the fuzz targets that need a database.
#include "session_fixture.h"

#include "demo_database.h"
#include "session/connection_file.h"
#include "session/connection_text.h"

#include <cstdio>
#include <cstdlib>

namespace vorda::fuzz {

SessionFixture& SessionFixture::instance() {
    static SessionFixture fixture;
    return fixture;
}

SessionFixture::SessionFixture() {
    demo::DemoOptions options;
    options.out = dir_.filePath(QStringLiteral("fuzz.db"));
    options.date = QDate(2025, 3, 10);
    options.carcasses = demo::kMinCarcasses;
    const demo::DemoFiles files = demo::writeDemoDatabase(options);
    databasePath_ = files.database;
    session::useSettingsBeside(files.connectionFile);
    session::ConnectionText(session::readTextFile(files.connectionFile)).applyTo(connection());
    connection().open();
    if (!connection().connected()) {
        std::fprintf(stderr, "the fuzz session did not connect\n");
        std::abort();
    }
}

} // namespace vorda::fuzz
