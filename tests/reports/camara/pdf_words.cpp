#include "pdf_words.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace vorda::camara::test {

namespace {
constexpr double kMmPerPoint = 25.4 / 72.0;

double mm(const QXmlStreamAttributes& attributes, const char* name) {
    return attributes.value(QLatin1String(name)).toDouble() * kMmPerPoint;
}
} // namespace

std::vector<PdfWord> readPdfWords(const QString& pdfPath) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(60'000);

    std::vector<PdfWord> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    int page = -1;
    int line = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
            line = -1;
        } else if (xml.name() == QLatin1String("line")) {
            ++line;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes a = xml.attributes();
            const QRectF rect(QPointF(mm(a, "xMin"), mm(a, "yMin")), QPointF(mm(a, "xMax"), mm(a, "yMax")));
            words.push_back({page, line, rect, xml.readElementText()});
        }
    }
    return words;
}

} // namespace vorda::camara::test
