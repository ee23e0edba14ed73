#include "demo_database.h"

#include "data/embedded/database_file.h"
#include "demo_catalog.h"
#include "private_files.h"
#include "slaughter_day.h"

#include <QFileInfo>

namespace vorda::demo {

namespace {

const QString kLowerAndDigits = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
const QString kUpperAndDigits = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

void writeData(data::embedded::DatabaseFile& file, const DemoOptions& options) {
    // One transaction: a 100,000-carcass day loads in seconds.
    file.exec(QStringLiteral("BEGIN"));
    writeCatalog(file.handle());
    SlaughterDayWriter days(file.handle(), options.seed);
    for (int back = options.days - 1; back >= 0; --back)
        days.writeDay(options.date.addDays(-back), options.carcasses, back);
    file.exec(QStringLiteral("COMMIT"));
    // Statistics let the planner start a chamber's queries from its storage
    // addresses instead of from the whole day's carcasses.
    file.exec(QStringLiteral("ANALYZE"));
}

} // namespace

DemoFiles writeDemoDatabase(const DemoOptions& options) {
    DemoFiles files;
    files.database = QFileInfo(options.out).absoluteFilePath();
    files.connectionFile = files.database + QStringLiteral(".conn");
    files.settingsFile = files.database + QStringLiteral(".ini");

    auto file = data::embedded::DatabaseFile::create(files.database);
    writeData(file, options);

    const QString password = randomSecret(16, kLowerAndDigits);
    const QString rolePassword = randomSecret(29, kUpperAndDigits);
    file.addAccount(kDemoUser, password);
    file.setRolePassword(QStringLiteral("VORDA_USER"), rolePassword);

    writePrivateFile(files.connectionFile, QStringLiteral("SERVER NAME=sqlite:%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n"
                                                          "DEFAULT COMPANY=1\r\n")
                                               .arg(files.database, kDemoUser, password));
    writePrivateFile(files.settingsFile,
                     QStringLiteral("[session]\nrole password=%1\n").arg(rolePassword));
    return files;
}

} // namespace vorda::demo
