// vorda-mapeamento: the chill-chamber mapping report as a PDF, a report
// archive or a spreadsheet, or on a printer, without a window, through the same data, template
// and handlers as the report window.

#include "command_line.h"
#include "console_output.h"
#include "data/database_error.h"
#include "files/kept_file.h"
#include "mapeamento_options.h"
#include "report/application_arguments.h"
#include "report/output/print_queue.h"
#include "report/output/printer_output.h"
#include "report/output/report_archive.h"
#include "report/report_error.h"
#include "reports/camara/chamber_report.h"
#include "reports/camara/empty_result.h"
#include "session/connection_file.h"
#include "session/connection_text.h"
#include "session/global_library.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {

using vorda::mapeamento::Options;

const QString kProgram = QStringLiteral("vorda-mapeamento");

// The company of the chosen line, as the window's line box offers it: only
// active slaughter lines of the companies the user may work with.
double companyOfLine(vorda::camara::ChamberReport& report, double line) {
    vorda::data::ClientDataSet& lines = *report.dataSources().cds_LinhaProducao;
    report.dataSources().openLinhaProducao();
    if (!lines.locate(QStringLiteral("ID_LINHA_PRODUCAO"), line))
        throw std::runtime_error(qPrintable(
            QStringLiteral("unknown production line %1: not an active slaughter line of a company this user may use")
                .arg(line)));
    return lines.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
}

// The printer a print goes to: the one named, else the system's default.
QString chosenPrinter(const Options& options) {
    const QString printer = options.out.isEmpty() ? QPrinterInfo::defaultPrinterName() : options.out;
    if (printer.isEmpty())
        throw vorda::report::PrintError(vorda::report::PrintError::Kind::NoPrinter, QString(),
                                        QStringLiteral("não há impressora padrão"));
    return printer;
}

int exitStatusOf(vorda::report::PrintError::Kind kind) {
    using Kind = vorda::report::PrintError::Kind;
    switch (kind) {
    case Kind::NoPrinter: return vorda::mapeamento::kNoPrinter;
    case Kind::Refusing: return vorda::mapeamento::kPrinterRefusing;
    case Kind::NoServer: return vorda::mapeamento::kNoPrintServer;
    case Kind::NotTaken: break;
    }
    return vorda::mapeamento::kJobNotTaken;
}

int run(const Options& options) {
    using Output = Options::Output;
    const QString& out = options.out;
    if (!options.force) {
        switch (options.output) {
        case Output::Pdf: vorda::tools::refuseForeignFile(out, "%PDF-", QStringLiteral("a PDF")); break;
        case Output::Archive:
            vorda::tools::refuseForeignFile(out, vorda::report::kReportArchiveMagic, QStringLiteral("a report archive"));
            break;
        // An .xlsx file is a zip container.
        case Output::Spreadsheet:
            vorda::tools::refuseForeignFile(out, QByteArray("PK\x03\x04", 4), QStringLiteral("a spreadsheet"));
            break;
        case Output::Printer: break;
        }
    }
    const QString connectionText = vorda::session::readTextFile(options.connectionFile);
    vorda::session::useSettingsBeside(options.connectionFile);

    vorda::session::TGlobal_Library library;
    vorda::data::Connection& connection = *library.DBXConnection();
    vorda::session::ConnectionText(connectionText).applyTo(connection);
    connection.open();
    if (options.company) library.SetEmpresa(*options.company);

    vorda::camara::ChamberReport report;
    report.readEmissionSetting(companyOfLine(report, options.line));
    report.prepareRun(options.line, options.date, options.chambers, options.destinations);
    if (vorda::camara::hasNoChamberRows(report)) {
        vorda::tools::printError(kProgram, vorda::camara::noChamberRowsMessage());
        return vorda::mapeamento::kNoChamberRows;
    }
    // Pages go to the file as they are made, not kept; on a terminal the count so far shows on
    // stderr, blanked out with spaces at the end (a Windows console takes no escape sequences).
    const bool terminal = vorda::tools::isTerminal(stderr);
    QString shown;
    const auto progress = [terminal, &shown](int pages) {
        if (!terminal) return;
        shown = QStringLiteral("%1 page(s)...").arg(pages);
        vorda::tools::writeText(stderr, QLatin1Char('\r') + shown);
    };
    vorda::report::Report& rel = report.ppRel();
    if (options.output == Output::Printer) {
        QPrinter printer(QPrinter::HighResolution);
        const QString printerName = chosenPrinter(options);
        // Qt keeps its default printer for a name it does not know: the print system is asked first.
        vorda::report::PrintQueue(printerName).checkReady();
        printer.setPrinterName(printerName);
        printer.setCopyCount(options.copies);
        if (options.fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(options.fromPage, options.toPage);
        }
        QString note;
        const int pages = rel.printToPrinter(printer, note, progress);
        const int sent = vorda::report::printedPages(pages, printer).count();
        if (!shown.isEmpty())
            vorda::tools::writeText(stderr, QLatin1Char('\r') + QString(shown.size(), QLatin1Char(' ')) + QLatin1Char('\r'));
        vorda::tools::writeText(stdout, QStringLiteral("%1 page(s) sent to printer %2\n").arg(QString::number(sent), printer.printerName()));
        if (!note.isEmpty()) vorda::tools::writeText(stdout, note + QLatin1Char('\n'));
        return 0;
    }
    const int pages = options.output == Output::Archive       ? rel.printToArchive(out, progress)
                      : options.output == Output::Spreadsheet ? rel.printToSpreadsheet(out, progress)
                                                              : rel.printToFile(out, progress);
    if (!shown.isEmpty())
        vorda::tools::writeText(stderr, QLatin1Char('\r') + QString(shown.size(), QLatin1Char(' ')) + QLatin1Char('\r'));
    const QString written = options.output == Output::Spreadsheet ? QStringLiteral("%1 page(s) of report data written to %2\n")
                                                                  : QStringLiteral("%1 page(s) written to %2\n");
    vorda::tools::writeText(stdout, written.arg(QString::number(pages), out));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    vorda::report::ApplicationArguments arguments(argc, argv, vorda::report::ApplicationUse::Windowless);
    QGuiApplication app(arguments.argc(), arguments.argv());
    // An interrupt while the file is written leaves no temporary file.
    vorda::files::KeptFile::removeKeptFilesOnInterrupt();
    try {
        const auto options = vorda::mapeamento::parseOptions(QCoreApplication::arguments().mid(1));
        return options ? run(*options) : 0;
    } catch (const vorda::tools::UsageError& e) {
        vorda::tools::writeText(stderr, vorda::mapeamento::usageError(vorda::tools::whatText(e)));
    } catch (const vorda::data::DatabaseError& e) {
        vorda::tools::printError(kProgram, e.message());
    } catch (const vorda::report::PrintError& e) {
        vorda::tools::printError(kProgram, e.message());
        return exitStatusOf(e.kind());
    } catch (const vorda::report::FileWriteError& e) {
        vorda::tools::printError(kProgram, QStringLiteral("cannot write %1: %2").arg(e.target(), e.reason()));
    } catch (const vorda::report::ReportError& e) {
        vorda::tools::printError(kProgram, e.message());
    } catch (const std::exception& e) {
        vorda::tools::printError(kProgram, vorda::tools::whatText(e));
    }
    return 1;
}
