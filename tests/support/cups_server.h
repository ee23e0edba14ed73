#pragma once

// A CUPS server of the tests' own: cupsd with its configuration, spool and
// socket in a temporary folder, never the machine's service. It is made the
// print server of this process (CUPS_SERVER), so Qt's printers and the
// module's questions to CUPS reach it. Its queues take PDF and PostScript as
// they come, on A4 or Letter, and keep every job's document in the spool
// (PreserveJobFiles), so a test reads what a printer would print.

#include <QByteArray>
#include <QSizeF>
#include <QStringList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace vorda::test {

// A job as the server holds it.
struct ReceivedJob {
    int id = 0;
    QString title;   // job-name
    QString state;   // "pending", "held", "processing", "stopped", "canceled", "aborted", "completed"
    int copies = 1;
    QString media;
    QByteArray document;  // what the queue received, as it was handed over
};

// What "Tipo" names for the server's queues: their make and model.
inline const QString kKeepingPrinterModel = QStringLiteral("Fila que guarda os trabalhos");

class CupsServer {
public:
    // Starts the server; running() and error() tell how that went.
    CupsServer();
    ~CupsServer();
    CupsServer(const CupsServer&) = delete;
    CupsServer& operator=(const CupsServer&) = delete;

    bool running() const { return process_.state() == QProcess::Running; }
    const QString& error() const { return error_; }
    QString socketPath() const;

    // Administration through CUPS's own commands; each returns their error
    // output, empty on success.
    QString addQueue(const QString& name, bool makeDefault = false);
    QString removeQueue(const QString& name);
    QString refuseJobs(const QString& name);  // cupsreject
    QString pause(const QString& name);       // cupsdisable
    // Stops the server (a print server that goes away).
    void stop();

    // Every job `queue` has had, oldest first, with what it received.
    std::vector<ReceivedJob> jobs(const QString& queue) const;
    // Where each job's document is kept.
    QString spoolFolder() const;

private:
    QString admin(const QString& program, const QStringList& arguments);

    QTemporaryDir folder_;
    QProcess process_;
    QString error_;
};

// The pages of a PDF: each one's size in millimetres (pdfinfo) and its text (pdftotext -layout).
struct PdfPages {
    std::vector<QSizeF> sizes;
    QStringList texts;
};
PdfPages readPdfPages(const QByteArray& pdf);

} // namespace vorda::test
