// The tests' own CUPS server.
#include "cups_server.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryFile>
#include <QThread>

#include <cups/cups.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace vorda::test {

namespace {

bool writeFile(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

bool accepts(const QString& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// A printer that takes PDF, and PostScript (what Wine's printer driver
// makes), as it comes (no filter runs) on A4 or Letter paper: its queue
// keeps the document as the program handed it over.
const char* const kKeepingPrinter =
    "*PPD-Adobe: \"4.3\"\n"
    "*FormatVersion: \"4.3\"\n"
    "*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n"
    "*PCFileName: \"KEEPS.PPD\"\n"
    "*Manufacturer: \"Teste\"\n"
    "*Product: \"(Fila que guarda)\"\n"
    "*ModelName: \"Fila que guarda os trabalhos\"\n"
    "*ShortNickName: \"Fila que guarda os trabalhos\"\n"
    "*NickName: \"Fila que guarda os trabalhos\"\n"
    "*PSVersion: \"(3010.000) 0\"\n"
    "*LanguageLevel: \"3\"\n"
    "*ColorDevice: True\n"
    "*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n"
    "*Throughput: \"1\"\n"
    "*LandscapeOrientation: Plus90\n"
    "*TTRasterizer: Type42\n"
    "*cupsVersion: 2.4\n"
    "*cupsFilter: \"application/pdf 0 -\"\n"
    "*cupsFilter: \"application/postscript 0 -\"\n"
    "*OpenUI *PageSize/Media Size: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageSize\n"
    "*DefaultPageSize: A4\n"
    "*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*PageSize Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n"
    "*OrderDependency: 10 AnySetup *PageRegion\n"
    "*DefaultPageRegion: A4\n"
    "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
    "*PageRegion Letter/US Letter: \"<</PageSize[612 792]>>setpagedevice\"\n"
    "*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: A4\n"
    "*ImageableArea A4/A4: \"0 0 595 842\"\n"
    "*ImageableArea Letter/US Letter: \"0 0 612 792\"\n"
    "*DefaultPaperDimension: A4\n"
    "*PaperDimension A4/A4: \"595 842\"\n"
    "*PaperDimension Letter/US Letter: \"612 792\"\n";

} // namespace

CupsServer::CupsServer() {
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    // cupsd checks its folders' rights; as root it also runs as its own user.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                              QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"spool", "tmp", "cache", "state", "log", "ppd"}) QDir(folder_.path()).mkdir(sub);
    const QString root = folder_.path();
    if (!writeFile(root + QStringLiteral("/keeping.ppd"), QString::fromLatin1(kKeepingPrinter))) {
        error_ = QStringLiteral("cannot write the printer's description");
        return;
    }
    // Anyone may do anything: the server lives only as long as the test.
    const QString cupsd = QStringLiteral(
                              "Listen %1\n"
                              "Browsing No\n"
                              "LogLevel warn\n"
                              "PreserveJobFiles Yes\n"
                              "PreserveJobHistory Yes\n"
                              "DefaultAuthType None\n"
                              "<Policy default>\n"
                              "  JobPrivateAccess all\n  JobPrivateValues none\n"
                              "  SubscriptionPrivateAccess all\n  SubscriptionPrivateValues none\n"
                              "  <Limit All>\n    Order allow,deny\n    Allow all\n  </Limit>\n"
                              "</Policy>\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                              .arg(socketPath());
    QString files = QStringLiteral(
                        "ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\nStateDir %1/state\n"
                        "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                        "FileDevice Yes\n")
                        .arg(root);
    if (::geteuid() == 0) files += QStringLiteral("User lp\nGroup lp\n");
    if (!writeFile(root + QStringLiteral("/cupsd.conf"), cupsd) ||
        !writeFile(root + QStringLiteral("/cups-files.conf"), files)) {
        error_ = QStringLiteral("cannot write the configuration");
        return;
    }
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("/usr/sbin/cupsd"), {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                                                       QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    if (!process_.waitForStarted(10'000)) {
        error_ = QStringLiteral("cupsd did not start: ") + process_.errorString();
        return;
    }
    for (int tries = 0; tries < 200 && running() && !accepts(socketPath()); ++tries) QThread::msleep(50);
    if (!running() || !accepts(socketPath())) {
        error_ = QStringLiteral("cupsd did not answer: ") + QString::fromLocal8Bit(process_.readAll());
        QFile log(root + QStringLiteral("/log/error_log"));
        if (log.open(QIODevice::ReadOnly)) error_ += QString::fromLocal8Bit(log.readAll());
        return;
    }
    // This process, the programs it starts and libcups in this thread ask this server.
    qputenv("CUPS_SERVER", QFile::encodeName(socketPath()));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    cupsSetServer(nullptr);
}

CupsServer::~CupsServer() { stop(); }

QString CupsServer::socketPath() const { return folder_.path() + QStringLiteral("/cups.sock"); }
QString CupsServer::spoolFolder() const { return folder_.path() + QStringLiteral("/spool"); }

void CupsServer::stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(10'000)) {
        process_.kill();
        process_.waitForFinished(5'000);
    }
}

QString CupsServer::admin(const QString& program, const QStringList& arguments) {
    QProcess command;
    command.setProcessChannelMode(QProcess::MergedChannels);
    command.start(program, arguments);
    if (!command.waitForFinished(30'000)) return program + QStringLiteral(" did not end");
    const QString output = QString::fromLocal8Bit(command.readAll());
    return command.exitCode() == 0 ? QString() : program + QStringLiteral(": ") + output;
}

QString CupsServer::addQueue(const QString& name, bool makeDefault) {
    // (CUPS warns that printer descriptions are deprecated; they are still
    // what gives a queue its papers.)
    QString failed = admin(QStringLiteral("lpadmin"), {"-p", name, "-E", "-v", "file:///dev/null", "-P",
                                                       folder_.path() + QStringLiteral("/keeping.ppd"),
                                                       "-o", "printer-is-shared=false"});
    if (failed.isEmpty() && makeDefault) failed = admin(QStringLiteral("lpadmin"), {"-d", name});
    return failed;
}

QString CupsServer::removeQueue(const QString& name) { return admin(QStringLiteral("lpadmin"), {"-x", name}); }
QString CupsServer::refuseJobs(const QString& name) { return admin(QStringLiteral("cupsreject"), {name}); }
QString CupsServer::pause(const QString& name) { return admin(QStringLiteral("cupsdisable"), {name}); }

std::vector<ReceivedJob> CupsServer::jobs(const QString& queue) const {
    std::vector<ReceivedJob> received;
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    const QByteArray uri = "ipp://localhost/printers/" + queue.toUtf8();
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-id", "job-name", "job-state", "copies", "media"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 5, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response) return received;
    // Each job is a group of attributes, in no set order; groups are apart by a nameless separator.
    bool newJob = true;
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
         attribute = ippNextAttribute(response)) {
        if (!ippGetName(attribute) || ippGetGroupTag(attribute) != IPP_TAG_JOB) {
            newJob = true;
            continue;
        }
        if (newJob) received.emplace_back();
        newJob = false;
        ReceivedJob& job = received.back();
        const QByteArray name = ippGetName(attribute);
        if (name == "job-id") job.id = ippGetInteger(attribute, 0);
        else if (name == "job-name") job.title = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
        else if (name == "job-state") job.state = QString::fromUtf8(ippEnumString("job-state", ippGetInteger(attribute, 0)));
        else if (name == "copies") job.copies = ippGetInteger(attribute, 0);
        else if (name == "media") job.media = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
    }
    ippDelete(response);
    std::sort(received.begin(), received.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (ReceivedJob& job : received) {
        QFile document(spoolFolder() + QStringLiteral("/d%1-001").arg(job.id, 5, 10, QLatin1Char('0')));
        if (document.open(QIODevice::ReadOnly)) job.document = document.readAll();
    }
    return received;
}

PdfPages readPdfPages(const QByteArray& pdf) {
    PdfPages pages;
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush()) return pages;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("100000"), file.fileName()});
    if (!info.waitForFinished(60'000)) return pages;
    static const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption);
    for (auto match = size.globalMatch(QString::fromUtf8(info.readAllStandardOutput())); match.hasNext();) {
        const auto found = match.next();
        pages.sizes.emplace_back(found.captured(1).toDouble() * 25.4 / 72, found.captured(2).toDouble() * 25.4 / 72);
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    if (!text.waitForFinished(60'000)) return pages;
    pages.texts = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.texts.isEmpty() && pages.texts.last().trimmed().isEmpty()) pages.texts.removeLast();
    return pages;
}

} // namespace vorda::test
