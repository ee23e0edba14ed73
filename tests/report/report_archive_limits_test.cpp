// The report archive's limits: the writer holds a document to the ones its
// reader holds a file to, so that it never writes a file the reader refuses.
#include "report/layout/document.h"
#include "report/output/page_codec.h"
#include "report/output/report_archive.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace vorda::report::test {
namespace {

TextItem textAt(const QRectF& rect, const QString& text, int font) {
    TextItem item;
    item.rect = rect;
    item.text = text;
    item.font = font;
    return item;
}

// One A4 page with a text, a box and a line, and its outline entry.
Document onePage() {
    Document document;
    document.setName(QStringLiteral("Mapeamento"));
    Page& page = document.addPage(QSizeF(210, 297));
    page.items.emplace_back(textAt(QRectF(10, 10, 50, 5), QStringLiteral("Câmara 1"), document.fontIndex(Font())));
    page.items.emplace_back(BoxItem{QRectF(10, 20, 80, 8), QColor(240, 240, 200), QColor(), 0.75});
    page.items.emplace_back(LineItem{QPointF(0, 30), QPointF(190, 30), 1.5, Qt::black});
    document.addOutlineNode({QStringLiteral("Página 1"), 0, 0});
    return document;
}

Font fontOf(const QString& family, double size) {
    Font font;
    font.family = family;
    font.size = size;
    return font;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Change = std::function<void(Document&)>;

TEST(ReportArchiveLimits, TheWriterRefusesWhatItsReaderWouldRefuseAndKeepsTheEarlierFile) {
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"font size 0", [](Document& d) { d.fontIndex(fontOf(QStringLiteral("Arial"), 0)); }},
        {"font size 1,200 pt", [](Document& d) { d.fontIndex(fontOf(QStringLiteral("Arial"), 1200)); }},
        {"font family of 300 characters", [](Document& d) { d.fontIndex(fontOf(QString(300, u'A'), 10)); }},
        {"line 2,000 pt wide", [](Document& d) { std::get<LineItem>(d.page(0).items[2]).weight = 2000; }},
        {"box at x = 200,000 mm", [](Document& d) { std::get<BoxItem>(d.page(0).items[1]).rect.moveLeft(200'000); }},
        {"page 20,000 mm wide", [](Document& d) { d.page(0).size.setWidth(20'000); }},
        {"page 0.5 mm high", [](Document& d) { d.page(0).size.setHeight(0.5); }},
        {"outline level 65", [](Document& d) { d.addOutlineNode({QStringLiteral("Grupo"), 0, 65}); }},
        {"outline entry naming page 5 of 1", [](Document& d) { d.addOutlineNode({QStringLiteral("Página 5"), 4, 0}); }},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mapa.raf"));
        {
            QFile earlier(path);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier archive");
        }
        Document document = onePage();
        c.change(document);
        try {
            writeReportArchive(document, path);
            ADD_FAILURE() << c.what << " was written";
            readReportArchive(path);
        } catch (const FileWriteError& error) {
            EXPECT_TRUE(error.reason().contains(QStringLiteral("passa dos limites"))) << c.what;
        } catch (const ArchiveReadError& error) {
            ADD_FAILURE() << c.what << " was refused only by the reader: " << error.message().toStdString();
        }
        EXPECT_EQ(contentOf(path), QByteArray("earlier archive")) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mapa.raf")})
            << c.what;
    }
}

TEST(ReportArchiveLimits, WhatIsAtEveryLimitIsWrittenAndReadBack) {
    Document document = onePage();
    const int wide = document.fontIndex(fontOf(QString(kArchiveMaxFontFamilyLength, u'F'), kArchiveMaxFontSize));
    Page& page = document.page(0);
    page.size = QSizeF(kMaxPageSide, kMinPageSide);
    page.items.emplace_back(textAt(QRectF(-kMaxCoordinate, kMaxCoordinate, 5, 5), QStringLiteral("x"), wide));
    std::get<LineItem>(page.items[2]).weight = kMaxLineWeight;
    document.addOutlineNode({QString(kArchiveMaxCaptionLength, u'c'), 0, kArchiveMaxOutlineLevel});
    // Texts that are only read are cut, not refused.
    document.setName(QString(kArchiveMaxNameLength + 500, u'n'));
    document.addOutlineNode({QString(kArchiveMaxCaptionLength + 500, u'd'), 0, 1});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.raf"));
    writeReportArchive(document, path);
    const std::shared_ptr<Document> read = readReportArchive(path);
    EXPECT_EQ(read->name(), QString(kArchiveMaxNameLength, u'n'));
    ASSERT_EQ(read->fontCount(), 2);
    EXPECT_EQ(read->font(1), document.font(1));
    EXPECT_EQ(read->page(0).size, QSizeF(kMaxPageSide, kMinPageSide));
    EXPECT_EQ(read->page(0).items.size(), 4u);
    ASSERT_EQ(read->outline().size(), 3u);
    EXPECT_EQ(read->outline()[1].level, kArchiveMaxOutlineLevel);
    EXPECT_EQ(read->outline()[2].caption, QString(kArchiveMaxCaptionLength, u'd'));
}

// An archive of one empty page whose single outline entry has `caption`.
QByteArray archiveWithCaption(const QString& caption) {
    QByteArray bytes = kReportArchiveMagic;
    QDataStream out(&bytes, QIODevice::Append);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setVersion(QDataStream::Qt_6_0);
    Page page;
    page.size = QSizeF(210, 297);
    QByteArray block;
    QDataStream pageOut(&block, QIODevice::WriteOnly);
    pageOut.setByteOrder(QDataStream::LittleEndian);
    pageOut.setVersion(QDataStream::Qt_6_0);
    PictureTable pictures;
    writePage(pageOut, page, pictures);
    out << kReportArchiveVersion << QStringLiteral("Mapeamento") << quint32(0) << quint32(1) << quint32(1) << caption
        << qint32(0) << qint32(0) << quint32(0) << block;
    return bytes;
}

TEST(ReportArchiveLimits, TheReaderRefusesAnOutlineCaptionBeyondItsLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.raf"));
    const auto read = [&](const QString& caption) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(archiveWithCaption(caption));
        file.close();
        return readReportArchive(path);
    };
    EXPECT_EQ(read(QString(kArchiveMaxCaptionLength, u'c'))->outline().front().caption.size(), kArchiveMaxCaptionLength);
    try {
        read(QString(kArchiveMaxCaptionLength + 1, u'c'));
        ADD_FAILURE() << "a caption beyond the limit was read";
    } catch (const ArchiveReadError& error) {
        EXPECT_EQ(error.reason(), ArchiveReadError::Damaged);
        EXPECT_TRUE(error.message().contains(QStringLiteral("sumário"))) << error.message().toStdString();
    }
}

} // namespace
} // namespace vorda::report::test
