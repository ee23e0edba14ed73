// The report's per-chamber queries (Q_Lotes and Q_Classificado, as the
// chamber header reads them) on a 5,000-carcass day, with 1 and with 60 days
// of history in the database. Their cost must follow the day's rows, not the
// history's.

#include "data/connection.h"
#include "data/statement.h"
#include "demo_database.h"
#include "reports/camara/report_statements.h"
#include "session/connection_text.h"
#include "session/global_library.h"
#include "session/module_settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

constexpr int kCarcasses = 5000;
const QDate kReportDay(2025, 3, 10);
constexpr double kLine = 1;

struct ChamberRow {
    double chamber;
    QDate lotDate;
};

// A demo database of days slaughter days and a session on it, opened once.
class BenchDatabase {
public:
    explicit BenchDatabase(int days) {
        vorda::demo::DemoOptions options;
        options.out = dir_.filePath(QStringLiteral("bench.db"));
        options.date = kReportDay;
        options.carcasses = kCarcasses;
        options.days = days;
        const auto files = vorda::demo::writeDemoDatabase(options);

        QFile text(files.connectionFile);
        if (!text.open(QIODevice::ReadOnly)) throw std::runtime_error("no connection file");
        vorda::session::ConnectionText(QString::fromUtf8(text.readAll())).applyTo(connection_);
        const QString rolePassword = vorda::session::ModuleSettings::loadFrom(files.settingsFile).rolePassword();
        connection_.setAfterConnect([this, rolePassword] {
            vorda::data::Command role(&connection_);
            role.addLine(QStringLiteral("SET ROLE VORDA_USER IDENTIFIED BY ") + rolePassword);
            role.execute();
            vorda::session::setSessionCompany(connection_, 1);
        });
        readChamberRows();
    }

    vorda::data::Connection& connection() { return connection_; }
    const std::vector<ChamberRow>& chambers() const { return chambers_; }

private:
    // The chamber rows of the report, as the main data set gives them.
    void readChamberRows() {
        vorda::data::Query relatorio(&connection_);
        relatorio.setLines(vorda::camara::relatorioLines());
        relatorio.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(kLine);
        relatorio.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(kReportDay);
        relatorio.paramByName(QStringLiteral("filtrarProcedencia")).setAsInteger(0);
        relatorio.open();
        const auto& result = relatorio.result();
        const int chamber = result.columnIndex(QStringLiteral("ID_CAMARA"));
        const int lotDate = result.columnIndex(QStringLiteral("DATA_ABATE"));
        for (const auto& row : result.rows) chambers_.push_back({row[chamber].toDouble(), row[lotDate].toDate()});
    }

    QTemporaryDir dir_;
    vorda::data::Connection connection_;
    std::vector<ChamberRow> chambers_;
};

BenchDatabase& databaseWithDays(int days) {
    static std::map<int, std::unique_ptr<BenchDatabase>> databases;
    auto& database = databases[days];
    if (!database) database = std::make_unique<BenchDatabase>(days);
    return *database;
}

void openForChamber(vorda::data::Query& query, const ChamberRow& row) {
    query.paramByName(QStringLiteral("ID_CAMARA")).setAsFloat(row.chamber);
    query.paramByName(QStringLiteral("ID_LINHA_PRODUCAO")).setAsFloat(kLine);
    query.paramByName(QStringLiteral("DATA_ABATE")).setAsDate(row.lotDate);
    query.paramByName(QStringLiteral("filtrarProcedencia")).setAsInteger(0);
    query.open();
}

void BM_ChamberQueries(benchmark::State& state) {
    BenchDatabase& database = databaseWithDays(int(state.range(0)));
    vorda::data::Query lotes(&database.connection());
    lotes.setLines(vorda::camara::lotesLines());
    vorda::data::Query classificado(&database.connection());
    classificado.setLines(vorda::camara::classificadoLines());

    qint64 carcasses = 0;
    for (auto _ : state) {
        carcasses = 0;
        for (const ChamberRow& row : database.chambers()) {
            openForChamber(lotes, row);
            openForChamber(classificado, row);
            carcasses += classificado.result().rows.size();
        }
    }
    const double chambers = double(database.chambers().size());
    state.counters["chambers"] = chambers;
    state.counters["carcasses"] = double(carcasses);
    // Time per chamber header: both queries of one chamber.
    state.counters["per_chamber"] =
        benchmark::Counter(chambers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ChamberQueries)->ArgName("history_days")->Arg(1)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
