// The report archive: a run's pages written to and read back from a file of our own.
#include "report/output/report_archive.h"

#include "files/kept_file.h"
#include "report/layout/document.h"
#include "report/output/page_codec.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QtEndian>

#include <cmath>

namespace vorda::report {
namespace {

// Fixed, so that a file reads the same on every machine and Qt version.
void setFormat(QDataStream& stream) {
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setVersion(QDataStream::Qt_6_0);
}

const QString kBeyondBounds = QStringLiteral("o relatório passa dos limites de um arquivo de relatório");
constexpr quint32 kNullBytes = 0xFFFFFFFF;  // QDataStream's length of a null QByteArray or QString

// The limits of a font and of an outline entry, the same for the writer and
// the reader.
bool fontWithinLimits(const Font& font) {
    return font.family.size() <= kArchiveMaxFontFamilyLength && std::isfinite(font.size) && font.size > 0
        && font.size <= kArchiveMaxFontSize;
}

bool outlineEntryWithinLimits(const OutlineNode& node, quint32 pageCount) {
    return node.caption.size() <= kArchiveMaxCaptionLength && node.page >= 0 && quint32(node.page) < pageCount
        && node.level >= 0 && node.level <= kArchiveMaxOutlineLevel;
}

QString number(double value) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 0); }

class ArchiveWriter {
public:
    explicit ArchiveWriter(const QString& fileName) : file_(fileName), out_(&file_.device()) {}

    void write(const Document& document, const PageSource& pages) {
        const auto pageCount = static_cast<quint32>(document.pageCount());
        const auto outlineCount = static_cast<quint32>(document.outline().size());
        if (pageCount > kArchiveMaxPages)
            refuse(QStringLiteral("o relatório tem %1 páginas; um arquivo de relatório guarda até %2")
                       .arg(pageCount)
                       .arg(kArchiveMaxPages));
        if (outlineCount > kArchiveMaxOutline || static_cast<quint32>(document.fontCount()) > kArchiveMaxFonts)
            refuse(kBeyondBounds);
        out_.writeRawData(kReportArchiveMagic.constData(), int(kReportArchiveMagic.size()));
        setFormat(out_);
        out_ << kReportArchiveVersion << document.name().left(kArchiveMaxNameLength);
        out_ << static_cast<quint32>(document.fontCount());
        for (int i = 0; i < document.fontCount(); ++i) {
            const Font& font = document.font(i);
            if (!fontWithinLimits(font))
                refuse(QStringLiteral("a fonte %1 (\"%2\", %3 pt) passa dos limites de um arquivo de relatório: nome "
                                      "de até %4 caracteres, tamanho acima de 0 e até %5 pontos")
                           .arg(i + 1)
                           .arg(font.family.left(40))
                           .arg(font.size)
                           .arg(kArchiveMaxFontFamilyLength)
                           .arg(number(kArchiveMaxFontSize)));
            out_ << font.family << font.size << font.bold << font.italic << font.underline << font.color;
        }
        out_ << pageCount << outlineCount;
        for (std::size_t i = 0; i < document.outline().size(); ++i) {
            OutlineNode node = document.outline()[i];
            node.caption.truncate(kArchiveMaxCaptionLength);
            if (!outlineEntryWithinLimits(node, pageCount))
                refuse(QStringLiteral("a entrada %1 do sumário (\"%2\") passa dos limites de um arquivo de relatório: "
                                      "ela deve indicar uma das %3 páginas, num nível de 0 a %4")
                           .arg(i + 1)
                           .arg(node.caption.left(40))
                           .arg(pageCount)
                           .arg(kArchiveMaxOutlineLevel));
            out_ << node.caption << qint32(node.page) << qint32(node.level);
        }
        check();
        pages(1, static_cast<int>(pageCount), [this](const Page& page) { writePage(page); });
        file_.commit();
    }

private:
    void writePage(const Page& page) {
        ++pagesWritten_;
        if (!pageWithinBounds(page))
            refuse(QStringLiteral("a página %1 passa dos limites de um arquivo de relatório: lados de %2 a %3 mm, "
                                  "até %4 itens, posições até %5 mm do canto da página, traços até %6 pontos")
                       .arg(pagesWritten_)
                       .arg(number(kMinPageSide), number(kMaxPageSide), number(kMaxPageItems),
                            number(kMaxCoordinate), number(kMaxLineWeight)));
        // The reader takes complete pages only.
        if (!page.pendingTexts.empty())
            refuse(QStringLiteral("a página %1 ainda espera o número de páginas do relatório").arg(pagesWritten_));
        QByteArray block;
        QDataStream pageOut(&block, QIODevice::WriteOnly);
        setFormat(pageOut);
        report::writePage(pageOut, page, pictures_);
        pageBytes_ += block.size();
        if (block.size() > qsizetype(kArchiveMaxPageBytes) || pageBytes_ > kArchiveMaxTotalPageBytes
            || pictures_.size() > int(kArchiveMaxPictures))
            refuse(kBeyondBounds);
        // The pictures a page is the first to use go just before it.
        out_ << static_cast<quint32>(pictures_.size() - picturesWritten_);
        for (; picturesWritten_ < pictures_.size(); ++picturesWritten_) out_ << png(pictures_.at(picturesWritten_));
        out_ << block;
        check();
    }

    QByteArray png(const QImage& picture) {
        picturePixels_ += qint64(picture.width()) * picture.height();
        if (picture.width() > kArchiveMaxPictureSide || picture.height() > kArchiveMaxPictureSide
            || picturePixels_ > kArchiveMaxPicturePixels)
            refuse(kBeyondBounds);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(picture)) refuse(writer.errorString());
        if (bytes.size() > qsizetype(kArchiveMaxPictureBytes)) refuse(kBeyondBounds);
        return bytes;
    }

    void check() {
        file_.check();
        if (out_.status() != QDataStream::Ok) throw FileWriteError(file_.target(), file_.device().errorString());
    }

    [[noreturn]] void refuse(const QString& reason) { throw FileWriteError(file_.target(), reason); }

    files::KeptFile file_;
    QDataStream out_;
    PictureTable pictures_;
    int pagesWritten_ = 0;
    int picturesWritten_ = 0;
    qint64 pageBytes_ = 0;
    qint64 picturePixels_ = 0;
};

class ArchiveReader {
public:
    explicit ArchiveReader(const QString& fileName) : fileName_(fileName), file_(fileName), in_(&file_) {}

    std::shared_ptr<Document> read() {
        if (!file_.open(QIODevice::ReadOnly))
            throw ArchiveReadError(ArchiveReadError::Unreadable,
                                   QStringLiteral("Não foi possível abrir o arquivo de relatório \"%1\": %2")
                                       .arg(fileName_, file_.errorString()));
        if (file_.read(kReportArchiveMagic.size()) != kReportArchiveMagic)
            throw ArchiveReadError(ArchiveReadError::NotAnArchive,
                                   QStringLiteral("O arquivo \"%1\" não é um arquivo de relatório.").arg(fileName_));
        setFormat(in_);
        quint32 version = 0;
        in_ >> version;
        expect(version > 0, QStringLiteral("cabeçalho ilegível"));
        if (version > kReportArchiveVersion)
            throw ArchiveReadError(ArchiveReadError::NewerVersion,
                                   QStringLiteral("O arquivo de relatório \"%1\" tem o formato %2, mais novo que o %3 "
                                                  "que este programa lê.")
                                       .arg(fileName_)
                                       .arg(version)
                                       .arg(kReportArchiveVersion));
        auto document = std::make_shared<Document>();
        document->setName(text(kArchiveMaxNameLength, QStringLiteral("nome do relatório ilegível")));
        readFonts(*document);
        quint32 pageCount = 0;
        in_ >> pageCount;
        expect(pageCount <= kArchiveMaxPages, QStringLiteral("número de páginas acima do limite de %1").arg(kArchiveMaxPages));
        readOutline(*document, pageCount);
        for (quint32 number = 1; number <= pageCount; ++number) readPage(*document, number);
        expect(file_.atEnd(), QStringLiteral("dados após a última página"));
        return document;
    }

private:
    void readFonts(Document& document) {
        quint32 count = 0;
        in_ >> count;
        expect(count <= kArchiveMaxFonts, QStringLiteral("número de fontes acima do limite de %1").arg(kArchiveMaxFonts));
        for (quint32 i = 0; i < count; ++i) {
            const QString unreadable = QStringLiteral("fonte %1 ilegível").arg(i + 1);
            Font font;
            font.family = text(kArchiveMaxFontFamilyLength, unreadable);
            in_ >> font.size >> font.bold >> font.italic >> font.underline >> font.color;
            // Fonts are told apart by index: a repeated one would move the indices after it.
            expect(fontWithinLimits(font) && document.fontIndex(font) == int(i), unreadable);
        }
    }

    void readOutline(Document& document, quint32 pageCount) {
        quint32 count = 0;
        in_ >> count;
        expect(count <= kArchiveMaxOutline, QStringLiteral("sumário acima do limite de %1 entradas").arg(kArchiveMaxOutline));
        for (quint32 i = 0; i < count; ++i) {
            const QString unreadable = QStringLiteral("entrada %1 do sumário ilegível").arg(i + 1);
            OutlineNode node;
            node.caption = text(kArchiveMaxCaptionLength, unreadable);
            qint32 page = 0;
            qint32 level = 0;
            in_ >> page >> level;
            node.page = page;
            node.level = level;
            expect(outlineEntryWithinLimits(node, pageCount), unreadable);
            document.addOutlineNode(std::move(node));
        }
    }

    void readPage(Document& document, quint32 number) {
        quint32 newPictures = 0;
        in_ >> newPictures;
        expect(newPictures <= kArchiveMaxPictures - quint32(pictures_.size()),
               QStringLiteral("imagens acima do limite de %1").arg(kArchiveMaxPictures));
        for (quint32 i = 0; i < newPictures; ++i) readPicture();
        const QByteArray block = bytes(kArchiveMaxPageBytes, QStringLiteral("página %1 ilegível").arg(number));
        pageBytes_ += block.size();
        expect(pageBytes_ <= kArchiveMaxTotalPageBytes, QStringLiteral("páginas acima do limite de tamanho"));
        QDataStream pageIn(block);
        setFormat(pageIn);
        std::optional<Page> page = report::readPage(pageIn, pictures_, document.fontCount());
        expect(page && page->pendingTexts.empty() && pageIn.atEnd(), QStringLiteral("página %1 ilegível").arg(number));
        Page& added = document.addPage(page->size);
        added = std::move(*page);
    }

    void readPicture() {
        const int number = pictures_.size() + 1;
        const QString unreadable = QStringLiteral("imagem %1 ilegível").arg(number);
        QByteArray encoded = bytes(kArchiveMaxPictureBytes, unreadable);
        QBuffer buffer(&encoded);
        QImageReader reader(&buffer, "png");
        // The size is read from the picture's header, before any pixel is.
        const QSize size = reader.size();
        expect(size.isValid() && size.width() <= kArchiveMaxPictureSide && size.height() <= kArchiveMaxPictureSide,
               unreadable);
        picturePixels_ += qint64(size.width()) * size.height();
        expect(picturePixels_ <= kArchiveMaxPicturePixels, QStringLiteral("imagens acima do limite de tamanho"));
        const QImage picture = reader.read();
        expect(!picture.isNull(), unreadable);
        pictures_.indexOf(picture);
    }

    // A string of up to `maxLength` characters. QDataStream writes its length
    // in bytes (UTF-16) before it: that is looked at first, so that a longer
    // or truncated string is refused before anything is allocated for it.
    QString text(int maxLength, const QString& what) {
        const QByteArray prefix = file_.peek(qsizetype(sizeof(quint32)));
        expect(prefix.size() == qsizetype(sizeof(quint32)), what);
        const quint32 length = qFromLittleEndian<quint32>(prefix.constData());
        expect(length == kNullBytes
                   || (length <= 2 * quint32(maxLength) && qint64(length) <= file_.bytesAvailable() - prefix.size()),
               what);
        QString value;
        in_ >> value;
        expect(in_.status() == QDataStream::Ok, what);
        return value;
    }

    // A length-prefixed byte array, refused above `limit` or beyond the file's end before anything is allocated.
    QByteArray bytes(quint32 limit, const QString& what) {
        quint32 length = 0;
        in_ >> length;
        expect(length != kNullBytes && length <= limit && qint64(length) <= file_.bytesAvailable(), what);
        QByteArray data(qsizetype(length), Qt::Uninitialized);
        expect(in_.readRawData(data.data(), int(length)) == int(length), what);
        return data;
    }

    void expect(bool condition, const QString& what) {
        if (condition && in_.status() == QDataStream::Ok) return;
        throw ArchiveReadError(ArchiveReadError::Damaged,
                               QStringLiteral("O arquivo de relatório \"%1\" está danificado ou incompleto: %2.")
                                   .arg(fileName_, what));
    }

    QString fileName_;
    QFile file_;
    QDataStream in_;
    PictureTable pictures_;
    qint64 pageBytes_ = 0;
    qint64 picturePixels_ = 0;
};

} // namespace

void writeReportArchive(const Document& document, const PageSource& pages, const QString& fileName) {
    throwingReportErrors([&] { ArchiveWriter(fileName).write(document, pages); });
}

void writeReportArchive(const Document& document, const QString& fileName) {
    writeReportArchive(document, pagesOf(document), fileName);
}

std::shared_ptr<Document> readReportArchive(const QString& fileName) { return ArchiveReader(fileName).read(); }

} // namespace vorda::report
