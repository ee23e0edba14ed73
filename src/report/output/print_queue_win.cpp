// The print system's answers through the Windows spooler.
#include "report/output/print_queue.h"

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

} // namespace

PrintQueue::PrintQueue(QString printerName) : printer_(std::move(printerName)) {}

void PrintQueue::checkReady() {
    DWORD status = 0;
    if (!printerStatus(printer_, status))
        throw PrintError(PrintError::Kind::NoPrinter, printer_, QStringLiteral("a impressora não existe no Windows"));
    if (status & PRINTER_STATUS_PENDING_DELETION)
        throw PrintError(PrintError::Kind::NoPrinter, printer_, QStringLiteral("a impressora está sendo removida"));
}

// The spooler's refusal shows as a failed EndDoc, which ends the painter with
// false (printDocument); what is left to tell is a paused queue.
QString PrintQueue::confirmAccepted() {
    DWORD status = 0;
    if (printerStatus(printer_, status) && (status & PRINTER_STATUS_PAUSED))
        return QStringLiteral("Relatório aguardando na fila da impressora \"%1\", que está pausada.").arg(printer_);
    return {};
}

// Qt's printer ends a stopped print with AbortDoc: the spooler drops the job itself.
void PrintQueue::withdraw() {}

} // namespace vorda::report
