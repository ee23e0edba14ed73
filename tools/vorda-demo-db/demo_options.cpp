// The options of vorda-demo-db and its usage text.
#include "demo_options.h"

#include "command_line.h"

#include <limits>

namespace vorda::demo {

namespace {

const QCommandLineOption kOut(QStringLiteral("out"),
                              QStringLiteral("The database written, with FILE.conn (the connection text for the\n"
                                             "demo account) and FILE.ini (the module settings) beside it. An\n"
                                             "existing FILE that is not a database is left alone."),
                              QStringLiteral("FILE"));
const QCommandLineOption kDate(QStringLiteral("date"),
                               QStringLiteral("The report day, whose slaughter the report shows. Default: today."),
                               QStringLiteral("YYYY-MM-DD"));
const QCommandLineOption kCarcasses(
    QStringLiteral("carcasses"),
    QStringLiteral("Carcasses slaughtered per day, at least %1 (the smallest day that shows\n"
                   "every situation the report handles). Default: 2000.")
        .arg(kMinCarcasses),
    QStringLiteral("N"));
const QCommandLineOption kDays(QStringLiteral("days"),
                               QStringLiteral("Slaughter days written, the report day and D-1 days of history\n"
                                              "before it (for timing the queries on a large database). Default: 1."),
                               QStringLiteral("D"));
const QCommandLineOption kSeed(QStringLiteral("seed"),
                               QStringLiteral("Seed of the generator: the same seed writes the same data, another\n"
                                              "seed other data. Default: 1."),
                               QStringLiteral("S"));
const QCommandLineOption kForce(QStringLiteral("force"), QStringLiteral("Replaces FILE even when it is not a database."));

tools::CommandLine commandLine() {
    tools::CommandLine line(
        QStringLiteral("vorda-demo-db"),
        QStringLiteral("--out FILE [--date YYYY-MM-DD] [--carcasses N] [--days D] [--seed S] [--force]"),
        QStringLiteral("Writes a realistic, deterministic demo database for the chill-chamber report,\n"
                       "with the connection text and the module settings beside it."),
        {QStringLiteral("vorda-demo-db --out demo/vorda-demo.db --date 2026-03-10"),
         QStringLiteral("vorda-demo-db --out big.db --carcasses 4000 --days 365 --seed 7")});
    for (const QCommandLineOption& option : {kOut, kDate, kCarcasses, kDays, kSeed, kForce}) line.addOption(option);
    return line;
}

qint64 wholeNumber(const tools::CommandLine& line, const QCommandLineOption& option, qint64 minimum, qint64 maximum) {
    bool ok = false;
    const QString text = line.value(option);
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < minimum || value > maximum)
        throw tools::UsageError(QStringLiteral("--%1 expects a whole number from %2 to %3, not \"%4\"")
                                    .arg(option.names().constLast())
                                    .arg(minimum)
                                    .arg(maximum)
                                    .arg(text)
                                    .toStdString());
    return value;
}

} // namespace

std::optional<DemoOptions> parseDemoOptions(const QStringList& arguments) {
    tools::CommandLine line = commandLine();
    if (!line.parse(arguments)) return std::nullopt;
    DemoOptions options;
    options.out = line.required(kOut);
    options.date = QDate::currentDate();
    if (line.isSet(kDate)) {
        options.date = QDate::fromString(line.value(kDate), QStringLiteral("yyyy-MM-dd"));
        if (!options.date.isValid())
            throw tools::UsageError(
                QStringLiteral("--date expects YYYY-MM-DD, not \"%1\"").arg(line.value(kDate)).toStdString());
    }
    if (line.isSet(kCarcasses)) options.carcasses = int(wholeNumber(line, kCarcasses, kMinCarcasses, 10'000'000));
    if (line.isSet(kDays)) options.days = int(wholeNumber(line, kDays, 1, 3660));
    if (line.isSet(kSeed)) options.seed = quint64(wholeNumber(line, kSeed, 0, std::numeric_limits<qint64>::max()));
    options.force = line.isSet(kForce);
    return options;
}

QString demoUsageError(const QString& message) { return commandLine().errorText(message); }

} // namespace vorda::demo
