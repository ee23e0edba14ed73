// The print system's answers through the Windows spooler.
#include "report/output/print_queue.h"

#include <QPainter>

#include <windows.h>
#include <winspool.h>

#include <utility>
#include <vector>

namespace vorda::report {

namespace {

// The spooler's status bits of `printer`; false when it has no such printer.
bool printerStatus(const QString& printer, DWORD& status) {
    HANDLE handle = nullptr;
    std::wstring name = printer.toStdWString();
    if (!OpenPrinterW(name.data(), &handle, nullptr)) return false;
    DWORD needed = 0;
    GetPrinterW(handle, 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    const bool read = needed > 0 && GetPrinterW(handle, 2, buffer.data(), needed, &needed);
    ClosePrinter(handle);
    if (!read) return false;
    status = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data())->Status;
    return true;
}

// Qt's Windows printer ends a job with EndPage and EndDoc and only warns
// when either fails (the spooler or the printer's port refused the job):
// its end() says true all the same, so the warning is the answer.
bool spoolerRefused = false;
QtMessageHandler earlierHandler = nullptr;

void watchJobEnd(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QWin32PrintEngine::end: "))) spoolerRefused = true;
    earlierHandler(type, context, message);
}

} // namespace

PrintQueue::PrintQueue(QString printerName) : printer_(std::move(printerName)) {}

void PrintQueue::checkReady() {
    DWORD status = 0;
    if (!printerStatus(printer_, status))
        throw PrintError(PrintError::Kind::NoPrinter, printer_, QStringLiteral("a impressora não existe no Windows"));
    if (status & PRINTER_STATUS_PENDING_DELETION)
        throw PrintError(PrintError::Kind::NoPrinter, printer_, QStringLiteral("a impressora está sendo removida"));
}

bool PrintQueue::handOver(QPainter& painter) {
    spoolerRefused = false;
    earlierHandler = qInstallMessageHandler(watchJobEnd);  // Qt's own when none was set
    const bool ended = painter.end();
    qInstallMessageHandler(earlierHandler);
    return ended && !spoolerRefused;
}

// A refused job failed in handOver; what is left to tell is a paused queue.
QString PrintQueue::confirmAccepted() {
    DWORD status = 0;
    if (printerStatus(printer_, status) && (status & PRINTER_STATUS_PAUSED))
        return QStringLiteral("Relatório aguardando na fila da impressora \"%1\", que está pausada.").arg(printer_);
    return {};
}

// Qt's printer ends a stopped print with AbortDoc: the spooler drops the job itself.
void PrintQueue::withdraw() {}

} // namespace vorda::report
