#pragma once

// A spreadsheet file (.xlsx) written with libxlsxwriter. A streamed sheet is
// written in the library's constant-memory mode: its rows go to a temporary
// file as they are written and only the row being written is held, so memory
// stays flat whatever the row count; its rows must be written in ascending
// order. A small sheet held in memory may be written in any order and may hold
// a table. Sheets may be filled alternately.
//
// The file is a kept file: the workbook is assembled into a temporary file
// beside the target and put in its place by commit() only when complete.
// Every call checks the library's result and throws FileWriteError with the
// reason. The library does not check its writes to its temporary files: a
// write that failed there (a full temporary folder) is caught from the
// streams' error flags as rows are written, and the file is read back before
// it replaces the target. A workbook destroyed without commit() (or whose
// commit failed) leaves the target untouched and no temporary file behind,
// open or on disk.
//
// Rows and columns are 0-based, as the library counts them.

#include <QColor>
#include <QDateTime>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace vorda::files {
class KeptFile;
}

namespace vorda::report {

class XlsxLibraryFiles;

// How a cell looks. Colours left invalid keep the spreadsheet's defaults.
struct CellStyle {
    bool bold = false;
    QColor fill;
    QColor text;
    // An Excel number format such as "dd/mm/yyyy hh:mm:ss" or "#,##0"; empty: General.
    QString numberFormat;

    bool operator<(const CellStyle& other) const;
};

// A column of a table (XlsxSheet::addTable).
struct TableColumn {
    QString heading;
    // What the table's total row shows in this column: a label, or the sum
    // of the column's rows that a filter leaves in view (SUBTOTAL), given
    // with the value it has when nothing is filtered.
    QString totalLabel;
    std::optional<double> total;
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
    // A table named `name` (a sheet held in memory only) from column A: its
    // headings on `headingRow` in `headingStyle`, the rows the caller writes
    // below them down to `lastRow`, then a total row when a column has a total.
    // Its filter covers the headings and rows, never the total row.
    void addTable(const QString& name, int headingRow, int lastRow, const std::vector<TableColumn>& columns,
                  const CellStyle& headingStyle);
    // Sets every written column's width to show its longest content (in
    // characters of the default font), at least `minimum` and at most `maximum`.
    void fitColumns(double minimum = 6, double maximum = 60);

private:
    friend class XlsxWorkbook;
    XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet);
    void widen(int column, qsizetype characters);
    // Checks a write's result, and the row stream of a streamed sheet.
    void check(int result);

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

    enum class Rows { Streamed, InMemory };

    // Sheets appear in the order they are added; the first is the one shown.
    XlsxSheet& addSheet(const QString& name, Rows rows = Rows::Streamed);
    void setProperties(const Properties& properties);

    // Assembles the file and puts it in the target's place.
    void commit();

private:
    friend class XlsxSheet;
    lxw_format* format(const CellStyle& style);
    // Throws FileWriteError for a library result other than success.
    void check(int result) const;
    [[noreturn]] void temporaryWriteFailed() const;
    // Closes the streamed sheets' temporary files, which the library leaves
    // open when it frees a workbook.
    void closeRowFiles();

    std::unique_ptr<files::KeptFile> file_;
    std::unique_ptr<XlsxLibraryFiles> library_;
    lxw_workbook* book_;
    std::vector<std::unique_ptr<XlsxSheet>> sheets_;
    std::map<CellStyle, lxw_format*> formats_;
};

} // namespace vorda::report
