// The options of vorda-mapeamento and its usage text.
#include "mapeamento_options.h"

#include "command_line.h"

#include <QRegularExpression>

#include <utility>

namespace vorda::mapeamento {

namespace {

// The same option vorda-sql takes, from tools::connectionFileOption; parseOptions requires it.
const QCommandLineOption kConnection = tools::connectionFileOption();
// Read with line.number, so the ID becomes a double in Options::line; it is required, like
// --connection-file and --date.
const QCommandLineOption kLine(
    QStringLiteral("line"),
    QStringLiteral("ID_LINHA_PRODUCAO of the production line: an active slaughter line of a\n"
                   "company the user may work with. To list them:\n"
                   "  echo 'select id_linha_producao, codigo_empresa, descricao\n"
                   "          from vorda_pcp.linha_producao where ativa = 1' |\n"
                   "    vorda-sql --connection-file F"),
    QStringLiteral("ID"));
// Parsed with the format yyyy-MM-dd and checked for a real date, so 2026-02-30 is refused as a
// usage error.
const QCommandLineOption kDate(QStringLiteral("date"), QStringLiteral("The slaughter date, for example 2026-03-10."),
                               QStringLiteral("YYYY-MM-DD"));
// Split at each comma with empty parts kept, so "101,,102" gives three codes and one of them is
// empty; when the option is absent the list stays empty.
const QCommandLineOption kChambers(QStringLiteral("chambers"),
                                   QStringLiteral("Only these chamber codes, separated by commas (as the window's\n"
                                                  "\"Câmara\" box holds them one per line). Default: every chamber."),
                                   QStringLiteral("101,102"));
// Split the same way as --chambers, so "UE, CHI" gives "UE" and " CHI" with its blank kept.
const QCommandLineOption kDestinations(
    QStringLiteral("destinations"),
    QStringLiteral("Only carcasses of these destination codes, separated by commas and\n"
                   "taken as typed (a blank around a code is part of it). Default: every\n"
                   "destination."),
    QStringLiteral("UE,CHI"));
// Stored in Options::company only when given; otherwise the optional stays empty.
const QCommandLineOption kCompany(QStringLiteral("company"),
                                  QStringLiteral("Makes company N the session's company after connecting (its logo\n"
                                                 "is printed). Default: DEFAULT COMPANY of the connection text."),
                                  QStringLiteral("N"));
// One of the four outputs; parseOptions walks the file options as a table and takes the path with
// line.required.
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
// Declared with no value name, so it is a flag: the printer after it is read as the positional
// PRINTER, and when there is none Options::out stays empty.
const QCommandLineOption kPrint(
    QStringLiteral("print"),
    QStringLiteral("Instead of --pdf: prints the report on PRINTER, given after it\n"
                   "(--print PRINTER), or on the system's default printer when none is\n"
                   "given. Each page on a sheet of the printer's paper, never cut (scaled\n"
                   "down when the paper is smaller). The program waits for the print system\n"
                   "to take the job; a job taken by a paused printer is reported on standard\n"
                   "output as waiting in its queue."));
// Accepted only with --print; FROM and TO are one to six digits each, so both fit an int.
const QCommandLineOption kPages(QStringLiteral("pages"),
                                QStringLiteral("With --print: only pages FROM to TO (1-based, inclusive)."),
                                QStringLiteral("FROM-TO"));
const QCommandLineOption kCopies(QStringLiteral("copies"), QStringLiteral("With --print: N copies (default 1)."),
                                 QStringLiteral("N"));
const QCommandLineOption kForce(QStringLiteral("force"),
                                QStringLiteral("Replaces OUT even when it is not of the kind written (a PDF, a report\n"
                                               "archive or a spreadsheet)."));

// Builds a fresh parser on each call, so parseOptions and usageError describe the same options,
// usage line and exit statuses.
tools::CommandLine commandLine() {
    tools::CommandLine line(
        QStringLiteral("vorda-mapeamento"),
        QStringLiteral("--connection-file F --line ID --date YYYY-MM-DD [--chambers 101,102]\n"
                       "[--destinations UE,CHI] [--company N] [--force]\n"
                       "(--pdf OUT | --archive OUT | --xlsx OUT |\n"
                       " --print [PRINTER] [--pages FROM-TO] [--copies N])"),
        QStringLiteral("Writes the chill-chamber mapping report of one production line and one\n"
                       "slaughter date as a PDF (or a report archive, or a spreadsheet of its\n"
                       "data), without a window, as the report window prints it.\n"
                       "A line and date with no chamber holding stored carcasses write no file:\n"
                       "the program says so on standard error and ends with status 3.\n"
                       "A print that does not reach the printer ends with status 4 when there is\n"
                       "no such printer (or no default printer), 5 when the printer refuses jobs,\n"
                       "6 when the print system does not answer and 7 when the print system did\n"
                       "not take the job handed over; the reason is on standard error. Other\n"
                       "errors end with status 1."),
        {QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --pdf mapeamento.pdf"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --chambers 101,102 --destinations UE --pdf ue.pdf"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --archive mapeamento.raf && vorda-preview mapeamento.raf"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --xlsx mapeamento.xlsx"),
         QStringLiteral("vorda-mapeamento --connection-file demo/vorda-demo.db.conn --line 1 \\\n"
                        "      --date 2026-03-10 --print Expedicao --pages 2-3 --copies 2")});
    // Registers all thirteen options; an option declared above but left out here would be unknown
    // to the parser.
    for (const QCommandLineOption& option : {kConnection, kLine, kDate, kChambers, kDestinations, kCompany, kPdf, kArchive, kXlsx,
                                             kPrint, kPages, kCopies, kForce})
        line.addOption(option);
    // Only --print may use it; parseOptions refuses a second positional, and any positional at all
    // without --print.
    line.addPositional(QStringLiteral("PRINTER"));
    return line;
}

// --pages and --copies, which only a print takes.
void readPrintRange(const tools::CommandLine& line, Options& options) {
    // Depends on options.output, so this runs only after parseOptions has chosen the output.
    const bool printing = options.output == Options::Output::Printer;
    // For example --pages 2-3 with --pdf is refused here, even though the value itself is valid.
    for (const QCommandLineOption* option : {&kPages, &kCopies})
        if (line.isSet(*option) && !printing)
            throw tools::UsageError(
                QStringLiteral("%1 goes with %2").arg(tools::optionText(*option), tools::optionText(kPrint)).toStdString());
    if (line.isSet(kPages)) {
        // Static, so the pattern is compiled once; the digit limit keeps toInt below int overflow.
        static const QRegularExpression range(QStringLiteral("^(\\d{1,6})-(\\d{1,6})$"));
        const QString pages = line.value(kPages);
        const QRegularExpressionMatch match = range.match(pages);
        // Read before the check: on a failed match both captures are empty and read as 0, and
        // hasMatch rejects the value anyway. "2-3" gives 2 and 3, "3-2" and "0-5" are refused, and
        // "2-2" prints one page.
        options.fromPage = match.captured(1).toInt();
        options.toPage = match.captured(2).toInt();
        if (!match.hasMatch() || options.fromPage < 1 || options.toPage < options.fromPage)
            throw tools::UsageError(
                QStringLiteral("--pages expects FROM-TO with 1 <= FROM <= TO, not \"%1\"").arg(pages).toStdString());
    }
    if (line.isSet(kCopies)) {
        bool number = false;
        // toInt reports failure through number, so both "two" and "1000" end in the usage error;
        // when the option is unset the default of 1 holds.
        options.copies = line.value(kCopies).toInt(&number);
        if (!number || options.copies < 1 || options.copies > 999)
            throw tools::UsageError(
                QStringLiteral("--copies expects a number from 1 to 999, not \"%1\"").arg(line.value(kCopies)).toStdString());
    }
}

} // namespace

std::optional<Options> parseOptions(const QStringList& arguments) {
    tools::CommandLine line = commandLine();
    if (!line.parse(arguments)) return std::nullopt;
    // Only --print takes an argument of its own (the printer): anything else
    // is refused before the options are read, as an unknown option is.
    const QStringList printer = line.positionalArguments();
    // With --print, one positional is the printer. So --print A B fails naming B, and --pdf x.pdf
    // A fails naming A.
    const qsizetype taken = line.isSet(kPrint) ? 1 : 0;
    if (printer.size() > taken)
        throw tools::UsageError(QStringLiteral("unexpected argument '%1'").arg(printer.at(taken)).toStdString());
    Options options;
    options.connectionFile = line.required(kConnection);
    // The returned text is unused; the call stays for its handling of an absent --line before
    // number reads the value.
    line.required(kLine);
    options.line = line.number(kLine);
    const QString date = line.required(kDate);
    options.date = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (!options.date.isValid())
        throw tools::UsageError(QStringLiteral("--date expects a date YYYY-MM-DD, not \"%1\"").arg(date).toStdString());
    if (line.isSet(kChambers)) options.chambers = line.value(kChambers).split(QLatin1Char(','));
    if (line.isSet(kDestinations)) options.destinations = line.value(kDestinations).split(QLatin1Char(','));
    if (line.isSet(kCompany)) options.company = line.number(kCompany);
    // The three file outputs as pairs of option and kind; --print is handled apart because its
    // target is a positional, not the option's value.
    const std::pair<const QCommandLineOption*, Options::Output> outputs[] = {
        {&kPdf, Options::Output::Pdf}, {&kArchive, Options::Output::Archive}, {&kXlsx, Options::Output::Spreadsheet}};
    // Counts the outputs given. Each one sets output and out, so with two given the last would
    // win, but the check below refuses that.
    int given = 0;
    for (const auto& [option, kind] : outputs) {
        if (!line.isSet(*option)) continue;
        ++given;
        options.output = kind;
        options.out = line.required(*option);
    }
    if (line.isSet(kPrint)) {
        ++given;
        options.output = Options::Output::Printer;
        // value(0) gives an empty name when no printer was given, instead of failing on an empty
        // list.
        options.out = printer.value(0);
    }
    // Both no output and several outputs are refused, so the Pdf default in Options never stands
    // for an output nobody asked for.
    if (given != 1)
        throw tools::UsageError(QStringLiteral("give exactly one of %1, %2, %3 and %4")
                                    .arg(tools::optionText(kPdf), tools::optionText(kArchive), tools::optionText(kXlsx),
                                         tools::optionText(kPrint))
                                    .toStdString());
    // Must follow the output choice, which it tests.
    readPrintRange(line, options);
    options.force = line.isSet(kForce);
    return options;
}

// A fresh parser supplies the program name and the usage line around the message.
QString usageError(const QString& message) { return commandLine().errorText(message); }

} // namespace vorda::mapeamento
