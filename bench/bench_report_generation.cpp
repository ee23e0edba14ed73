// A large day: carcass rows in a two-column subreport with a group per lot
// kept together, as the chill-chamber report prints them; generated into
// pages and written to PDF.
#include "report/output/pdf_output.h"
#include "report/report.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

using namespace vorda::report;

constexpr int kRowsPerLot = 20;

vorda::data::ResultSet carcasses(int rows) {
    vorda::data::ResultSet result;
    for (const char* name : {"SEQ_LOTE", "SEQUENCIA_ABATE", "CLASSIFICACAO", "NUMERO_DIA", "STATUS", "GRAXARIA"}) {
        vorda::data::ColumnInfo column;
        column.name = QString::fromLatin1(name);
        column.driverType = vorda::data::DriverType::Integer;
        result.columns.append(column);
    }
    result.columns[2].driverType = vorda::data::DriverType::String;
    result.columns[4].driverType = vorda::data::DriverType::String;
    for (int i = 0; i < rows; ++i)
        result.rows.append({qint64(i / kRowsPerLot + 1), qint64(i + 1), QStringLiteral("EX"), qint64(100000 + i),
                            QStringLiteral("Habilitado"), qint64(i % 50 == 0)});
    return result;
}

struct LargeDay {
    explicit LargeDay(int rows) : main(QStringLiteral("main")), list(QStringLiteral("list")) {
        vorda::data::ResultSet one;
        one.columns.append({QStringLiteral("CAMARA"), vorda::data::DriverType::String, 0, 0});
        one.rows.append({QStringLiteral("Câmara 1")});
        mainData.openWith(one);
        listData.openWith(carcasses(rows));
        main.setDataSet(&mainData);
        list.setDataSet(&listData);

        report.setDataPipeline(&main);
        report.header().setHeight(36.777);
        auto& title = report.header().add<Text>(QStringLiteral("title"));
        title.setCaption(QStringLiteral("Mapeamento de Câmaras de Resfriamento"));
        title.setFont({QStringLiteral("Arial"), 14, true});
        title.setGeometry(88.9, 8.731, 104.511, 5.821);
        report.footer().setHeight(7.938);
        auto& page = report.footer().add<SystemValue>(QStringLiteral("page"));
        page.setKind(SystemValue::Kind::PageNumberOfCount);
        page.setGeometry(169.334, 0.794, 25, 3.26);
        Group& chamber = report.addGroup(QStringLiteral("chamber"), QStringLiteral("CAMARA"));
        chamber.setReprintHeaderOnNewPage(true);
        chamber.header().setHeight(17.463);
        auto& name = chamber.header().add<DataField>(QStringLiteral("name"));
        name.setData(&main, QStringLiteral("CAMARA"));
        name.setGeometry(15.61, 1.058, 88.106, 3.44);

        report.detail().setHeight(5.027);
        report.detail().setGrowsWithContent(true);
        auto& sub = report.detail().add<SubReport>(QStringLiteral("carcasses"));
        sub.setGeometry(0, 0, 197.3, 5.027);
        ChildReport& body = sub.report();
        body.setDataPipeline(&list);
        body.setColumns({0, 100}, 96, ReportBody::ColumnOrder::DownThenAcross);
        body.columnHeader().setHeight(8.202);
        auto& heading = body.columnHeader().add<Text>(QStringLiteral("heading"));
        heading.setCaption(QStringLiteral("Lote"));
        heading.setGeometry(2.646, 3.175, 4.763, 2.91);
        Group& lot = body.addGroup(QStringLiteral("lot"), QStringLiteral("SEQ_LOTE"));
        lot.setKeepTogether(true);
        Band& detail = body.detail();
        detail.setHeight(3.175);
        const double boxes[][2] = {{53.446, 42.863}, {27.781, 25.929}, {18.785, 9.26}, {8.731, 10.319}, {0.265, 8.731}};
        Box* status = nullptr;
        for (const auto& [left, width] : boxes) {
            auto& box = detail.add<Box>(QStringLiteral("cell"));
            box.setGeometry(left, 0, width, 3.175);
            if (!status) status = &box;
        }
        const std::pair<const char*, double> fields[] = {
            {"SEQ_LOTE", 1.323}, {"SEQUENCIA_ABATE", 9.79}, {"CLASSIFICACAO", 20.373}, {"NUMERO_DIA", 29.104}, {"STATUS", 53.975}};
        DataField* statusText = nullptr;
        for (const auto& [field, left] : fields) {
            auto& text = detail.add<DataField>(QString::fromLatin1(field));
            text.setData(&list, QString::fromLatin1(field));
            text.setFontSize(7);
            text.setGeometry(left, 0, 8, 2.91);
            statusText = &text;
        }
        detail.setBeforePrint([this, status, statusText](Band&) {
            const bool flagged = list.fieldValue(QStringLiteral("GRAXARIA")).toInt() == 1;
            status->setFillColor(flagged ? QColor(255, 0, 0) : QColor(Qt::white));
            statusText->setColor(flagged ? QColor(Qt::white) : QColor(Qt::black));
        });
        lot.footer().setHeight(3.175);
        auto& count = lot.footer().add<Calculation>(QStringLiteral("count"));
        count.setData(&list, QStringLiteral("SEQUENCIA_ABATE"));
        count.setResetGroup(&lot);
        count.setDisplayFormat(QStringLiteral("#,0;-#,0"));
        count.setGeometry(11.113, 0, 7.144, 2.91);
    }

    vorda::data::ClientDataSet mainData;
    vorda::data::ClientDataSet listData;
    Pipeline main;
    Pipeline list;
    Report report{QStringLiteral("ppRel")};
};

long peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// About 120 carcass rows make a page (three lots of 20 a column).
void BM_GenerateAndWritePdf(benchmark::State& state) {
    const int pages = static_cast<int>(state.range(0));
    LargeDay day(pages * 120);
    QTemporaryDir dir;
    int produced = 0;
    for (auto _ : state) {
        const auto doc = day.report.generate();
        writePdf(*doc, dir.filePath(QStringLiteral("large.pdf")));
        produced = doc->pageCount();
    }
    state.counters["pages"] = produced;
    state.counters["peak_MB"] = static_cast<double>(peakMegabytes());
}
BENCHMARK(BM_GenerateAndWritePdf)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The engine alone on a large day: 100,000 carcasses.
void BM_GenerateLargeDay(benchmark::State& state) {
    LargeDay day(100000);
    int produced = 0;
    for (auto _ : state) produced = day.report.generate()->pageCount();
    state.counters["pages"] = produced;
    state.counters["peak_MB"] = static_cast<double>(peakMegabytes());
}
BENCHMARK(BM_GenerateLargeDay)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
