#include "demo_database.h"

#include "data/database_error.h"
#include "data/embedded/database_file.h"
#include "demo_catalog.h"
#include "files/kept_file.h"
#include "slaughter_day.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <stdexcept>

namespace vorda::demo {

namespace {

using files::KeptFile;

const QString kLowerAndDigits = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
const QString kUpperAndDigits = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// A random secret of length characters drawn from alphabet with the system's
// cryptographic generator.
QString randomSecret(int length, const QString& alphabet) {
    QString secret;
    for (int i = 0; i < length; ++i) secret += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
    return secret;
}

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

    // All three are written in full beside their targets and then replace
    // the old ones all or none: a failure leaves the old database, and the
    // .conn and .ini that hold its passwords, as they were. The .conn and
    // .ini hold secrets: no one else may read them, not even while they are
    // written.
    KeptFile database(files.database);
    database.alsoRemove(database.temporaryPath() + QStringLiteral("-journal"));
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        database.removeWithEarlier(files.database + suffix);
    KeptFile connection(files.connectionFile, KeptFile::Access::OwnerOnly);
    KeptFile settings(files.settingsFile, KeptFile::Access::OwnerOnly);

    const QString password = randomSecret(16, kLowerAndDigits);
    const QString rolePassword = randomSecret(29, kUpperAndDigits);
    try {
        auto file = data::embedded::DatabaseFile::create(database.temporaryPath());
        writeData(file, options);
        file.addAccount(kDemoUser, password);
        file.setRolePassword(QStringLiteral("VORDA_USER"), rolePassword);
    } catch (const data::DatabaseError& e) {  // the file is closed before it moves into place
        throw std::runtime_error(
            QStringLiteral("cannot write %1 (left as it was): %2").arg(files.database, e.message()).toStdString());
    }

    connection.write(QStringLiteral("SERVER NAME=sqlite:%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\nDEFAULT COMPANY=1\r\n")
                         .arg(files.database, kDemoUser, password)
                         .toUtf8());
    settings.write(QStringLiteral("[session]\nrole password=%1\n").arg(rolePassword).toUtf8());

    KeptFile::commitTogether({&database, &connection, &settings});
    return files;
}

} // namespace vorda::demo
