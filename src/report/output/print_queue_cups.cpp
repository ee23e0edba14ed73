// The print system's answers through CUPS's own library.
#include "report/output/print_queue.h"

#include <QPainter>

#include <cups/cups.h>

#include <algorithm>
#include <utility>

namespace vorda::report {

namespace {

struct Jobs {
    cups_job_t* list = nullptr;
    int count = 0;
    ~Jobs() { cupsFreeJobs(count, list); }
};

// The printer's state and whether it takes jobs, asked of the print server;
// cupsLastError() tells why when there is no answer.
struct PrinterState {
    bool answered = false;
    bool accepting = false;
    bool paused = false;
};

PrinterState printerState(const QByteArray& printer) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     printer.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    PrinterState state;
    if (response && cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        state.answered = true;
        ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        state.accepting = !accepting || ippGetBoolean(accepting, 0);
        ipp_attribute_t* printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        state.paused = printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
    }
    ippDelete(response);
    return state;
}

bool failed(ipp_status_t status) { return status > IPP_STATUS_OK_EVENTS_COMPLETE; }

// The print system's refusal `status` of a job for `printer`, in the user's words.
[[noreturn]] void refused(const QString& printer, ipp_status_t status) {
    using Kind = PrintError::Kind;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_FOUND:
    case IPP_STATUS_ERROR_GONE:
        throw PrintError(Kind::NoPrinter, printer, QStringLiteral("a impressora não existe no servidor de impressão"));
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        throw PrintError(Kind::Refusing, printer, QStringLiteral("a impressora está recusando trabalhos"));
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        throw PrintError(Kind::NoServer, printer, QStringLiteral("o servidor de impressão não responde"));
    default: break;
    }
    throw PrintError(Kind::NotTaken, printer,
                     QStringLiteral("o servidor de impressão recusou o trabalho (%1)")
                         .arg(QString::fromUtf8(cupsLastErrorString())));
}

// The newest job of this user on `printer`: 0 when there is none.
std::pair<int, ipp_jstate_t> newestJob(const QByteArray& printer) {
    Jobs jobs;
    jobs.count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs.list, printer.constData(), 1, CUPS_WHICHJOBS_ALL);
    std::pair<int, ipp_jstate_t> newest{0, IPP_JSTATE_PENDING};
    for (int i = 0; i < std::max(0, jobs.count); ++i)
        if (jobs.list[i].id > newest.first) newest = {jobs.list[i].id, jobs.list[i].state};
    return newest;
}

} // namespace

PrintQueue::PrintQueue(QString printerName) : printer_(std::move(printerName)) {}

void PrintQueue::checkReady() {
    const QByteArray name = printer_.toLocal8Bit();
    const PrinterState state = printerState(name);
    if (!state.answered) refused(printer_, cupsLastError());
    if (!state.accepting) refused(printer_, IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS);
    lastJobBefore_ = newestJob(name).first;
    if (failed(cupsLastError())) refused(printer_, cupsLastError());
}

bool PrintQueue::handOver(QPainter& painter) { return painter.end(); }

QString PrintQueue::confirmAccepted() {
    // Qt's last call to the library handed the job over: its answer is still the last one.
    const ipp_status_t submitted = cupsLastError();
    if (failed(submitted)) refused(printer_, submitted);

    const QByteArray name = printer_.toLocal8Bit();
    const auto [job, state] = newestJob(name);
    if (failed(cupsLastError())) refused(printer_, cupsLastError());
    if (job <= lastJobBefore_)
        throw PrintError(PrintError::Kind::NotTaken, printer_,
                         QStringLiteral("o servidor de impressão não registrou o trabalho"));
    if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED)
        throw PrintError(PrintError::Kind::NotTaken, printer_,
                         QStringLiteral("o servidor de impressão interrompeu o trabalho"));

    if (printerState(name).paused)
        return QStringLiteral("Relatório aguardando na fila da impressora \"%1\", que está pausada.").arg(printer_);
    if (state == IPP_JSTATE_HELD || state == IPP_JSTATE_STOPPED)
        return QStringLiteral("Relatório aguardando na fila da impressora \"%1\".").arg(printer_);
    return {};
}

void PrintQueue::withdraw() {
    const QByteArray name = printer_.toLocal8Bit();
    Jobs jobs;
    jobs.count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs.list, name.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
    for (int i = 0; i < std::max(0, jobs.count); ++i)
        if (jobs.list[i].id > lastJobBefore_) cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), jobs.list[i].id, 1);
}

} // namespace vorda::report
