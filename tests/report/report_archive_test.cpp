// The report archive: what it keeps comes back as the run made it, a damaged
// file is refused with the reason, and a failed write keeps the earlier file.
#include "forms/preview/preview_window.h"
#include "report/layout/document.h"
#include "report/output/page_painter.h"
#include "report/report.h"
#include "report/output/report_archive.h"
#include "report_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace vorda::report::test {
namespace {

// Grouped pages (an outline), a logo on every page, boxes, rules, and the
// page count that is known only at the end of the run.
struct ArchivedReport {
    ArchivedReport()
        : rows(QStringLiteral("rows"), {QStringLiteral("G"), QStringLiteral("N")},
               {{QStringLiteral("Câmara 1"), QStringLiteral("um")},
                {QStringLiteral("Câmara 1"), QStringLiteral("dois")},
                {QStringLiteral("Câmara 2"), QStringLiteral("três")},
                {QStringLiteral("Câmara 3"), QStringLiteral("quatro")}}) {
        report.setDocumentName(QStringLiteral("Mapeamento"));
        report.setDataPipeline(&rows.pipeline);
        report.header().setHeight(20);
        auto& title = report.header().add<Text>(QStringLiteral("title"));
        title.setCaption(QStringLiteral("Mapeamento de Câmaras"));
        title.setFont({QStringLiteral("Arial"), 14, true});
        title.setGeometry(40, 2, 100, 6);
        auto& logo = report.header().add<Image>(QStringLiteral("logo"));
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(QColor(200, 30, 30));
        logo.setPicture(picture);
        logo.setStretch(true);
        logo.setGeometry(2, 2, 30, 15);
        auto& rule = report.header().add<Line>(QStringLiteral("rule"));
        rule.setPosition(Line::Position::Bottom);
        rule.setWeight(1.5);
        rule.setGeometry(0, 18, 190, 2);
        Group& group = report.addGroup(QStringLiteral("g"), QStringLiteral("G"));
        group.setNewPage(true);
        group.header().setHeight(10);
        auto& header = group.header().add<DataField>(QStringLiteral("G"));
        header.setData(&rows.pipeline, QStringLiteral("G"));
        header.setBackgroundColor(QColor(220, 220, 255));
        header.setGeometry(0, 0, 60, 5);
        report.detail().setHeight(10);
        auto& box = report.detail().add<Box>(QStringLiteral("cell"));
        box.setFillColor(QColor(240, 240, 200));
        box.setGeometry(0, 0, 80, 8);
        auto& field = report.detail().add<DataField>(QStringLiteral("N"));
        field.setData(&rows.pipeline, QStringLiteral("N"));
        field.setAlignment(Alignment::Right);
        field.setGeometry(0, 1, 60, 5);
        report.footer().setHeight(8);
        auto& page = report.footer().add<SystemValue>(QStringLiteral("page"));
        page.setKind(SystemValue::Kind::PageNumberOfCount);
        page.setGeometry(150, 1, 40, 4);
    }
    Table rows;
    Report report{QStringLiteral("rel")};
};

QImage rendered(const Document& document, const Page& page) {
    constexpr double kPixelsPerMm = 4;
    QImage image((page.size * kPixelsPerMm).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPixelsPerMm, kPixelsPerMm);
    paintPage(painter, document, page);
    return image;
}

QStringList textsOnPage(const Page& page) {
    QStringList texts;
    for (const TextItem* text : textsOf(page)) texts << text->text;
    return texts;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportArchive, PagesOutlineAndNameComeBackAsTheRunMadeThem) {
    ArchivedReport fixture;
    const std::shared_ptr<Document> made = fixture.report.generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.raf"));
    // Through the spool, as a run of any length goes to the file.
    EXPECT_EQ(fixture.report.printToArchive(path), 3);

    const std::shared_ptr<Document> read = readReportArchive(path);
    EXPECT_EQ(read->name(), QStringLiteral("Mapeamento"));
    ASSERT_EQ(read->pageCount(), made->pageCount());
    ASSERT_EQ(read->outline().size(), made->outline().size());
    for (std::size_t i = 0; i < made->outline().size(); ++i) {
        EXPECT_EQ(read->outline()[i].caption, made->outline()[i].caption);
        EXPECT_EQ(read->outline()[i].page, made->outline()[i].page);
        EXPECT_EQ(read->outline()[i].level, made->outline()[i].level);
    }
    for (int i = 0; i < made->pageCount(); ++i) {
        EXPECT_EQ(textsOnPage(read->page(i)), textsOnPage(made->page(i))) << "page " << i + 1;
        EXPECT_TRUE(rendered(*read, read->page(i)) == rendered(*made, made->page(i))) << "page " << i + 1;
    }
    EXPECT_TRUE(textsOnPage(read->page(2)).contains(QStringLiteral("Página 3 de 3")));
    // The logo of every page is kept once.
    EXPECT_EQ(contentOf(path).count(QByteArray("\x89PNG")), 1);
}

TEST(ReportArchive, TheArchiveDeviceWritesItsFileAndBothFilesDefaultToTheDocumentsFolder) {
    ArchivedReport fixture;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(fixture.report.textFileName(), documents + QStringLiteral("/Report.pdf"));
    EXPECT_EQ(fixture.report.archiveFileName(), documents + QStringLiteral("/ReportArchive.raf"));

    QTemporaryDir dir;
    fixture.report.setDeviceType(QStringLiteral("Archive"));
    fixture.report.setArchiveFileName(dir.filePath(QStringLiteral("saida.raf")));
    fixture.report.Print();
    EXPECT_EQ(readReportArchive(fixture.report.archiveFileName())->pageCount(), 3);
}

TEST(ReportArchive, ThePreviewPagesSearchesAndOutlinesAnArchiveAsARun) {
    ArchivedReport fixture;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.raf"));
    fixture.report.printToArchive(path);

    forms::TCF_Preview7 window;
    window.ppViewer1->receiveDocument(readReportArchive(path));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.NumEdit1->hasFocus(); }, 5000));
    EXPECT_EQ(window.L_Status->text(), QStringLiteral("Página 1 de 3"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(window.NumEdit1->Value(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 1);

    auto* search = window.ppViewer1->findChild<QLineEdit*>(QStringLiteral("Search"));
    QTest::mouseClick(search, Qt::LeftButton);
    ASSERT_TRUE(search->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("quatro"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(window.L_Status->text(), QStringLiteral("Ocorrência 1 de 1"));

    const QAbstractItemModel& outline = *window.ppViewer1->outlineView()->model();
    ASSERT_EQ(outline.rowCount(), 3);
    ASSERT_EQ(outline.rowCount(outline.index(1, 0)), 1);
    EXPECT_EQ(outline.index(0, 0, outline.index(1, 0)).data().toString(), QStringLiteral("Câmara 2"));
    window.close();
}

// A small valid archive and the ways a file can fail to be one.
class DamagedArchive : public ::testing::Test {
protected:
    DamagedArchive() {
        ArchivedReport fixture;
        writeReportArchive(*fixture.report.generate(), path(QStringLiteral("valid.raf")));
        valid = contentOf(path(QStringLiteral("valid.raf")));
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The reason reading `bytes` gives, checking that the message names the file.
    ArchiveReadError::Reason reasonFor(const QByteArray& bytes) {
        const QString file = path(QStringLiteral("input.raf"));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        try {
            readReportArchive(file);
        } catch (const ArchiveReadError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("\"%1\"").arg(file))) << error.message().toStdString();
            return error.reason();
        }
        return ArchiveReadError::Reason(0);
    }
    // `valid` with the little-endian 32-bit value at `offset` replaced.
    QByteArray withNumber(qsizetype offset, quint32 value) const {
        QByteArray bytes = valid;
        for (int i = 0; i < 4; ++i) bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
        return bytes;
    }

    QTemporaryDir dir;
    QByteArray valid;
};

TEST_F(DamagedArchive, EveryTruncationAndCorruptionIsRefusedWithItsReason) {
    ASSERT_TRUE(valid.startsWith(kReportArchiveMagic));
    const qsizetype version = kReportArchiveMagic.size();
    const struct {
        const char* what;
        QByteArray bytes;
        ArchiveReadError::Reason reason;
    } cases[] = {
        {"empty file", QByteArray(), ArchiveReadError::NotAnArchive},
        {"a PDF", QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"), ArchiveReadError::NotAnArchive},
        {"a newer layout", withNumber(version, kReportArchiveVersion + 1), ArchiveReadError::NewerVersion},
        {"layout 0", withNumber(version, 0), ArchiveReadError::Damaged},
        {"a name of 4 GiB", withNumber(version + 4, 0xFFFFFFF0), ArchiveReadError::Damaged},
        {"bytes after the last page", valid + QByteArray(1, '\0'), ArchiveReadError::Damaged},
        {"a page's end cut off", valid.left(valid.size() - 1), ArchiveReadError::Damaged},
    };
    for (const auto& c : cases) EXPECT_EQ(reasonFor(c.bytes), c.reason) << c.what;

    // Cut anywhere after the magic: always damaged, never a crash.
    for (qsizetype size = kReportArchiveMagic.size(); size < valid.size(); size += 7)
        EXPECT_EQ(reasonFor(valid.left(size)), ArchiveReadError::Damaged) << "cut at " << size;
    // Any byte flipped: damaged, or (a colour or a letter) still a document.
    for (qsizetype at = version; at < valid.size(); at += 13) {
        QByteArray bytes = valid;
        bytes[at] = char(~bytes[at]);
        const ArchiveReadError::Reason reason = reasonFor(bytes);
        EXPECT_TRUE(reason == ArchiveReadError::Damaged || reason == ArchiveReadError::Reason(0)
                    || (at < version + 4 && reason == ArchiveReadError::NewerVersion))
            << "flipped at " << at;
    }

    try {
        readReportArchive(path(QStringLiteral("missing.raf")));
        ADD_FAILURE() << "a missing file was read";
    } catch (const ArchiveReadError& error) {
        EXPECT_EQ(error.reason(), ArchiveReadError::Unreadable);
    }
}

TEST(ReportArchive, AWriteThatFailsPartWayKeepsTheEarlierFileAndLeavesNoTemporaryFile) {
    ArchivedReport fixture;
    const std::shared_ptr<Document> made = fixture.report.generate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mapa.raf"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier archive");
    }
    const PageSource failsOnPageTwo = [&](int first, int last, const std::function<void(const Page&)>& paint) {
        for (int number = first; number <= last; ++number) {
            if (number == 2) throw ReportError(QStringLiteral("página 2 ilegível"));
            paint(made->page(number - 1));
        }
    };
    EXPECT_THROW(writeReportArchive(*made, failsOnPageTwo, path), ReportError);
    EXPECT_EQ(contentOf(path), QByteArray("earlier archive"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("mapa.raf")});

    EXPECT_THROW(writeReportArchive(*made, dir.filePath(QStringLiteral("no-folder/mapa.raf"))), FileWriteError);
}

} // namespace
} // namespace vorda::report::test
