// The options of vorda-mapeamento and its usage text.
#include "mapeamento_options.h"

#include "command_line.h"

#include <utility>

namespace vorda::mapeamento {

namespace {

const QCommandLineOption kConnection = tools::connectionFileOption();
const QCommandLineOption kLine(
    QStringLiteral("line"),
    QStringLiteral("ID_LINHA_PRODUCAO of the production line: an active slaughter line of a\n"
                   "company the user may work with. To list them:\n"
                   "  echo 'select id_linha_producao, codigo_empresa, descricao\n"
                   "          from vorda_pcp.linha_producao where ativa = 1' |\n"
                   "    vorda-sql --connection-file F"),
    QStringLiteral("ID"));
const QCommandLineOption kDate(QStringLiteral("date"), QStringLiteral("The slaughter date, for example 2026-03-10."),
                               QStringLiteral("YYYY-MM-DD"));
const QCommandLineOption kChambers(QStringLiteral("chambers"),
                                   QStringLiteral("Only these chamber codes, separated by commas (as the window's\n"
                                                  "\"Câmara\" box holds them one per line). Default: every chamber."),
                                   QStringLiteral("101,102"));
const QCommandLineOption kDestinations(
    QStringLiteral("destinations"),
    QStringLiteral("Only carcasses of these destination codes, separated by commas and\n"
                   "taken as typed (a blank around a code is part of it). Default: every\n"
                   "destination."),
    QStringLiteral("UE,CHI"));
const QCommandLineOption kCompany(QStringLiteral("company"),
                                  QStringLiteral("Makes company N the session's company after connecting (its logo\n"
                                                 "is printed). Default: DEFAULT COMPANY of the connection text."),
                                  QStringLiteral("N"));
const QCommandLineOption kPdf(QStringLiteral("pdf"),
                              QStringLiteral("The PDF written. It is written beside OUT and renamed over it only\n"
                                             "when complete; an existing OUT that is not a PDF is left alone."),
                              QStringLiteral("OUT"));
const QCommandLineOption kArchive(
    QStringLiteral("archive"),
    QStringLiteral("Instead of --pdf: the report archive written (the produced pages, which\n"
                   "vorda-preview opens again), as a kept file like the PDF; an existing OUT\n"
                   "that is not a report archive is left alone."),
    QStringLiteral("OUT"));
const QCommandLineOption kXlsx(
    QStringLiteral("xlsx"),
    QStringLiteral("Instead of --pdf: a spreadsheet (.xlsx) of the report's data, filled from\n"
                   "the same run: sheets \"Carcaças\" (one row per carcass line, the rows\n"
                   "printed in red marked red), \"Lotes\", \"Resumo\" and \"Legenda\"; a kept\n"
                   "file like the PDF; an existing OUT that is not a spreadsheet is left alone."),
    QStringLiteral("OUT"));
const QCommandLineOption kForce(QStringLiteral("force"),
                                QStringLiteral("Replaces OUT even when it is not of the kind written (a PDF, a report\n"
                                               "archive or a spreadsheet)."));

tools::CommandLine commandLine() {
    tools::CommandLine line(
        QStringLiteral("vorda-mapeamento"),
        QStringLiteral("--connection-file F --line ID --date YYYY-MM-DD [--chambers 101,102]\n"
                       "[--destinations UE,CHI] [--company N] [--force]\n"
                       "(--pdf OUT | --archive OUT | --xlsx OUT)"),
        QStringLiteral("Writes the chill-chamber mapping report of one production line and one\n"
                       "slaughter date as a PDF (or a report archive, or a spreadsheet of its\n"
                       "data), without a window, as the report window prints it.\n"
                       "A line and date with no chamber holding stored carcasses write no file:\n"
                       "the program says so on standard error and ends with status 3. Other errors\n"
                       "end with status 1."),
        {QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --pdf mapeamento.pdf"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --chambers 101,102 --destinations UE --pdf ue.pdf"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --archive mapeamento.raf && vorda-preview mapeamento.raf"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --xlsx mapeamento.xlsx")});
    for (const QCommandLineOption& option : {kConnection, kLine, kDate, kChambers, kDestinations, kCompany, kPdf, kArchive, kXlsx, kForce})
        line.addOption(option);
    return line;
}

} // namespace

std::optional<Options> parseOptions(const QStringList& arguments) {
    tools::CommandLine line = commandLine();
    if (!line.parse(arguments)) return std::nullopt;
    Options options;
    options.connectionFile = line.required(kConnection);
    line.required(kLine);
    options.line = line.number(kLine);
    const QString date = line.required(kDate);
    options.date = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!options.date.isValid())
        throw tools::UsageError(QStringLiteral("--date expects a date YYYY-MM-DD, not \"%1\"").arg(date).toStdString());
    if (line.isSet(kChambers)) options.chambers = line.value(kChambers).split(QLatin1Char(','));
    if (line.isSet(kDestinations)) options.destinations = line.value(kDestinations).split(QLatin1Char(','));
    if (line.isSet(kCompany)) options.company = line.number(kCompany);
    const std::pair<const QCommandLineOption*, Options::Output> outputs[] = {
        {&kPdf, Options::Output::Pdf}, {&kArchive, Options::Output::Archive}, {&kXlsx, Options::Output::Spreadsheet}};
    int given = 0;
    for (const auto& [option, kind] : outputs) {
        if (!line.isSet(*option)) continue;
        ++given;
        options.output = kind;
        options.out = line.required(*option);
    }
    if (given != 1)
        throw tools::UsageError(QStringLiteral("give exactly one of %1, %2 and %3")
                                    .arg(tools::optionText(kPdf), tools::optionText(kArchive), tools::optionText(kXlsx))
                                    .toStdString());
    options.force = line.isSet(kForce);
    return options;
}

QString usageError(const QString& message) { return commandLine().errorText(message); }

} // namespace vorda::mapeamento
