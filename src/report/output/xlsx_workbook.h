#pragma once

// A spreadsheet file (.xlsx) written with libxlsxwriter in its constant-memory
// mode: each sheet's rows go to a temporary file as they are written and only
// the row being written is held, so memory stays flat whatever the row count.
// Rows of one sheet must be written in ascending order; sheets may be filled
// alternately.
//
// The file is a kept file: the workbook is assembled into a temporary file
// beside the target and put in its place by commit() only when complete.
// Every call checks the library's result and throws FileWriteError with the
// reason; a workbook destroyed without commit() leaves the target untouched
// and no temporary file behind.
//
// Rows and columns are 0-based, as the library counts them.

#include <QColor>
#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace vorda::files {
class KeptFile;
}

namespace vorda::report {

// How a cell looks. Colours left invalid keep the spreadsheet's defaults.
struct CellStyle {
    bool bold = false;
    QColor fill;
    QColor text;
    // An Excel number format such as "dd/mm/yyyy hh:mm:ss" or "#,##0"; empty: General.
    QString numberFormat;

    bool operator<(const CellStyle& other) const;
};

class XlsxWorkbook;

class XlsxSheet {
public:
    // The last row a sheet can hold (the format's limit).
    static constexpr int kLastRow = 1048575;

    void writeText(int row, int column, const QString& text, const CellStyle& style = {});
    void writeNumber(int row, int column, double value, const CellStyle& style = {});
    // A date and time stored as a date (the style gives its display format).
    void writeDateTime(int row, int column, const QDateTime& value, const CellStyle& style);
    // A formula with the value it gives, stored so that a reader that does
    // not recalculate shows that value.
    void writeFormula(int row, int column, const QString& formula, double value, const CellStyle& style = {});
    void writeBlank(int row, int column, const CellStyle& style);
    // A text that may run on over the empty cells to its right (a title, a
    // parameter's value): it does not widen its column.
    void writeOverflowingText(int row, int column, const QString& text, const CellStyle& style = {});

    // Rows above `row` stay in view while the rest scrolls.
    void freezeRowsAbove(int row);
    void setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn);
    // Sets every written column's width to show its longest content (in
    // characters of the default font), at least `minimum` and at most `maximum`.
    void fitColumns(double minimum = 6, double maximum = 60);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet);
    void widen(int column, qsizetype characters);

    XlsxWorkbook& book_;
    lxw_worksheet* sheet_;
    std::vector<qsizetype> widths_;
};

class XlsxWorkbook {
public:
    struct Properties {
        QString title;
        QString subject;
        QString author;
        QString comments;
        QDateTime created;
    };

    explicit XlsxWorkbook(const QString& target);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // Sheets appear in the order they are added; the first is the one shown.
    XlsxSheet& addSheet(const QString& name);
    void setProperties(const Properties& properties);

    // Assembles the file and puts it in the target's place.
    void commit();

private:
    friend class XlsxSheet;
    lxw_format* format(const CellStyle& style);
    // Throws FileWriteError for a library result other than success.
    void check(int result) const;

    std::unique_ptr<files::KeptFile> file_;
    QByteArray temporaryFolder_;
    lxw_workbook* book_;
    std::vector<std::unique_ptr<XlsxSheet>> sheets_;
    std::map<CellStyle, lxw_format*> formats_;
};

} // namespace vorda::report
