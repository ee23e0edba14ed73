// Spreadsheet files through libxlsxwriter, written whole or not at all.
#include "report/output/xlsx_workbook.h"

#include "files/kept_file.h"
#include "report/output/xlsx_library_files.h"
#include "report/output/xlsx_package_check.h"
#include "report/report_error.h"

#include <QDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <utility>

#include <unistd.h>

namespace vorda::report {

namespace {

lxw_row_t rowIndex(int row) {
    if (row < 0 || row > XlsxSheet::kLastRow) throw ReportError(QStringLiteral("Linha %1 fora da planilha.").arg(row));
    return static_cast<lxw_row_t>(row);
}

lxw_col_t columnIndex(int column) {
    if (column < 0 || column >= LXW_COL_MAX)
        throw ReportError(QStringLiteral("Coluna %1 fora da planilha.").arg(column));
    return static_cast<lxw_col_t>(column);
}

// A column of a table named in a formula: the table's name and the heading
// in double brackets, the format's special characters escaped with '.
QString tableColumnReference(const QString& table, const QString& heading) {
    QString escaped;
    for (const QChar c : heading) {
        if (c == u'\'' || c == u'#' || c == u'[' || c == u']') escaped += u'\'';
        escaped += c;
    }
    return table + QStringLiteral("[[") + escaped + QStringLiteral("]]");
}

lxw_datetime toDateTime(const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(),
            time.second() + time.msec() / 1000.0};
}

// The library keeps a copy of every text it is given.
QByteArray utf8(const QString& text) { return text.toUtf8(); }

} // namespace

bool CellStyle::operator<(const CellStyle& other) const {
    const auto key = [](const CellStyle& s) {
        return std::make_tuple(s.bold, s.fill.isValid() ? s.fill.rgb() : 0u, s.fill.isValid(),
                               s.text.isValid() ? s.text.rgb() : 0u, s.text.isValid(), s.numberFormat);
    };
    return key(*this) < key(other);
}

XlsxSheet::XlsxSheet(XlsxWorkbook& book, lxw_worksheet* sheet) : book_(book), sheet_(sheet) {}

void XlsxSheet::widen(int column, qsizetype characters) {
    const auto index = static_cast<std::size_t>(column);
    if (widths_.size() <= index) widths_.resize(index + 1, 0);
    widths_[index] = std::max(widths_[index], characters);
}

void XlsxSheet::check(int result) {
    book_.check(result);
    // The library writes a streamed sheet's rows to its temporary file unchecked.
    if (sheet_->optimize && std::ferror(sheet_->optimize_tmpfile)) book_.temporaryWriteFailed();
}

void XlsxSheet::writeText(int row, int column, const QString& text, const CellStyle& style) {
    writeOverflowingText(row, column, text, style);
    widen(column, text.size());
}

void XlsxSheet::writeOverflowingText(int row, int column, const QString& text, const CellStyle& style) {
    const QByteArray bytes = utf8(text);
    check(worksheet_write_string(sheet_, rowIndex(row), columnIndex(column), bytes.constData(), book_.format(style)));
}

void XlsxSheet::writeNumber(int row, int column, double value, const CellStyle& style) {
    if (!std::isfinite(value)) throw ReportError(QStringLiteral("Valor numérico inválido para a planilha."));
    check(worksheet_write_number(sheet_, rowIndex(row), columnIndex(column), value, book_.format(style)));
    widen(column, QString::number(value, 'g', 15).size());
}

void XlsxSheet::writeDateTime(int row, int column, const QDateTime& value, const CellStyle& style) {
    lxw_datetime when = toDateTime(value);
    check(worksheet_write_datetime(sheet_, rowIndex(row), columnIndex(column), &when, book_.format(style)));
    widen(column, style.numberFormat.size());
}

void XlsxSheet::writeFormula(int row, int column, const QString& formula, double value, const CellStyle& style) {
    const QByteArray bytes = utf8(formula);
    check(worksheet_write_formula_num(sheet_, rowIndex(row), columnIndex(column), bytes.constData(),
                                      book_.format(style), value));
    widen(column, QString::number(value, 'g', 15).size());
}

void XlsxSheet::writeBlank(int row, int column, const CellStyle& style) {
    check(worksheet_write_blank(sheet_, rowIndex(row), columnIndex(column), book_.format(style)));
}

void XlsxSheet::freezeRowsAbove(int row) { worksheet_freeze_panes(sheet_, rowIndex(row), 0); }

void XlsxSheet::setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    check(worksheet_autofilter(sheet_, rowIndex(firstRow), columnIndex(firstColumn), rowIndex(lastRow),
                               columnIndex(lastColumn)));
}

void XlsxSheet::addTable(const QString& name, int headingRow, int lastRow, const std::vector<TableColumn>& columns,
                         const CellStyle& headingStyle) {
    // The library copies every text; these live until it has.
    std::vector<QByteArray> texts;
    texts.reserve(columns.size() * 2 + 1);
    const auto text = [&texts](const QString& value) { return texts.emplace_back(utf8(value)).data(); };
    std::vector<lxw_table_column> described(columns.size());
    std::vector<lxw_table_column*> listed;
    bool totals = false;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TableColumn& column = columns[i];
        lxw_table_column& out = described[i];
        out.header = text(column.heading);
        out.header_format = book_.format(headingStyle);
        widen(int(i), column.heading.size());
        if (!column.totalLabel.isEmpty()) {
            out.total_string = text(column.totalLabel);
            widen(int(i), column.totalLabel.size());
            totals = true;
        }
        if (column.total) {
            out.total_function = LXW_TABLE_FUNCTION_SUM;
            out.total_value = *column.total;
            widen(int(i), QString::number(*column.total, 'g', 15).size());
            totals = true;
        }
        listed.push_back(&out);
    }
    listed.push_back(nullptr);
    lxw_table_options options{};
    options.name = text(name);
    options.style_type = LXW_TABLE_STYLE_TYPE_LIGHT;
    options.style_type_number = 1;
    options.total_row = totals ? LXW_TRUE : LXW_FALSE;
    options.columns = listed.data();
    check(worksheet_add_table(sheet_, rowIndex(headingRow), 0, rowIndex(lastRow + (totals ? 1 : 0)),
                              columnIndex(int(columns.size()) - 1), &options));
    // The library writes each total as SUBTOTAL(109,[Heading]); LibreOffice
    // reads that as a link to another file (a warning as it opens, and
    // Err:508 for a heading with a space). Named by table and column it is
    // read alike everywhere.
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].total) continue;
        writeFormula(lastRow + 1, int(i),
                     QStringLiteral("SUBTOTAL(109,%1)").arg(tableColumnReference(name, columns[i].heading)),
                     *columns[i].total);
    }
}

void XlsxSheet::fitColumns(double minimum, double maximum) {
    for (std::size_t column = 0; column < widths_.size(); ++column) {
        // A little more than the characters: the filter's button and the cell's padding.
        const double width = std::clamp(static_cast<double>(widths_[column]) + 2.0, minimum, maximum);
        const auto index = static_cast<lxw_col_t>(column);
        check(worksheet_set_column(sheet_, index, index, width, nullptr));
    }
}

XlsxWorkbook::XlsxWorkbook(const QString& target)
    : file_(std::make_unique<files::KeptFile>(target)),
      library_(std::make_unique<XlsxLibraryFiles>(*file_)),
      book_(nullptr) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The sheets' rows wait in temporary files of the system's temporary folder
    // (the library's own default, the root of C: on Windows, is often not writable).
    options.tmpdir = library_->temporaryFolder().data();
    // Past 4 GB the zip container needs its 64-bit extensions; a day's report stays far below.
    options.use_zip64 = LXW_TRUE;
    book_ = workbook_new_opt(library_->output().constData(), &options);
    if (!book_) throw FileWriteError(target, QStringLiteral("não foi possível criar a planilha"));
}

XlsxWorkbook::~XlsxWorkbook() {
    // An unfinished workbook is dropped: its temporary files go, the kept file removes its own.
    if (!book_) return;
    closeRowFiles();
    lxw_workbook_free(book_);
}

void XlsxWorkbook::closeRowFiles() {
    for (const auto& sheet : sheets_) {
        lxw_worksheet* rows = sheet->sheet_;
        if (!rows->optimize || !rows->optimize_tmpfile) continue;
        std::fclose(rows->optimize_tmpfile);
        rows->optimize_tmpfile = nullptr;
        rows->file = nullptr;
    }
}

XlsxSheet& XlsxWorkbook::addSheet(const QString& name, Rows rows) {
    const QByteArray bytes = utf8(name);
    if (workbook_validate_sheet_name(book_, bytes.constData()) != LXW_NO_ERROR)
        throw ReportError(QStringLiteral("Nome de planilha inválido: \"%1\".").arg(name));
    // The library reads the option as each sheet is added.
    book_->options.constant_memory = rows == Rows::Streamed ? LXW_TRUE : LXW_FALSE;
    lxw_worksheet* sheet = workbook_add_worksheet(book_, bytes.constData());
    book_->options.constant_memory = LXW_TRUE;
    // With a valid name, only its temporary file can have failed.
    if (!sheet) temporaryWriteFailed();
    sheets_.push_back(std::unique_ptr<XlsxSheet>(new XlsxSheet(*this, sheet)));
    return *sheets_.back();
}

void XlsxWorkbook::setProperties(const Properties& properties) {
    QByteArray title = utf8(properties.title), subject = utf8(properties.subject), author = utf8(properties.author),
               comments = utf8(properties.comments);
    lxw_doc_properties values{};
    values.title = title.data();
    values.subject = subject.data();
    values.author = author.data();
    values.comments = comments.data();
    if (properties.created.isValid()) values.created = properties.created.toSecsSinceEpoch();
    check(workbook_set_properties(book_, &values));
}

lxw_format* XlsxWorkbook::format(const CellStyle& style) {
    const auto found = formats_.find(style);
    if (found != formats_.end()) return found->second;
    lxw_format* format = workbook_add_format(book_);
    if (!format) throw ReportError(QStringLiteral("Sem memória para os formatos da planilha."));
    if (style.bold) format_set_bold(format);
    if (style.fill.isValid()) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, style.fill.rgb() & 0xFFFFFFu);
    }
    if (style.text.isValid()) format_set_font_color(format, style.text.rgb() & 0xFFFFFFu);
    if (!style.numberFormat.isEmpty()) {
        const QByteArray bytes = utf8(style.numberFormat);
        format_set_num_format(format, bytes.constData());
    }
    formats_.emplace(style, format);
    return format;
}

void XlsxWorkbook::check(int result) const {
    if (result == LXW_ERROR_CREATING_TMPFILE) temporaryWriteFailed();
    if (result != LXW_NO_ERROR)
        throw FileWriteError(file_->target(), QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(result))));
}

void XlsxWorkbook::temporaryWriteFailed() const {
    throw FileWriteError(file_->target(),
                         QStringLiteral("não foi possível gravar os arquivos temporários da planilha em \"%1\"; "
                                        "verifique o espaço livre nessa pasta")
                             .arg(QDir::toNativeSeparators(QDir::tempPath())));
}

namespace {

// A second descriptor on a streamed sheet's temporary file, sharing its
// position: the library closes the file right after reading it whole, so a
// file still at its start after the library's close was never reached (a
// failure before it, or a sheet without rows) and is still open.
class RowFilePin {
public:
    explicit RowFilePin(std::FILE* rows) : rows_(rows), descriptor_(::dup(fileno(rows))) {}
    ~RowFilePin() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    RowFilePin(RowFilePin&& other) noexcept
        : rows_(other.rows_), descriptor_(std::exchange(other.descriptor_, -1)) {}
    RowFilePin(const RowFilePin&) = delete;
    RowFilePin& operator=(const RowFilePin&) = delete;
    bool pinned() const { return descriptor_ >= 0; }
    void closeIfUnread() {
        if (::lseek(descriptor_, 0, SEEK_CUR) == 0) std::fclose(rows_);
    }

private:
    std::FILE* rows_;
    int descriptor_;
};

} // namespace

void XlsxWorkbook::commit() {
    std::vector<RowFilePin> pins;
    for (const auto& sheet : sheets_) {
        lxw_worksheet* rows = sheet->sheet_;
        if (!rows->optimize) continue;
        // The last row still waits in memory: written and checked here with the rest.
        lxw_worksheet_write_single_row(rows);
        if (std::fflush(rows->optimize_tmpfile) != 0 || std::ferror(rows->optimize_tmpfile)) temporaryWriteFailed();
        std::rewind(rows->optimize_tmpfile);
        if (!pins.emplace_back(rows->optimize_tmpfile).pinned())
            throw FileWriteError(file_->target(), QStringLiteral("descritores de arquivo esgotados"));
    }
    // workbook_close frees the workbook whatever its result.
    const int result = workbook_close(std::exchange(book_, nullptr));
    for (RowFilePin& pin : pins) pin.closeIfUnread();
    check(result);
    if (const QString fault = xlsxPackageFault(library_->outputPath()); !fault.isEmpty())
        throw FileWriteError(file_->target(),
                             QStringLiteral("a planilha gravada ficou incompleta (%1); verifique o espaço livre na "
                                            "pasta temporária \"%2\"")
                                 .arg(fault, QDir::toNativeSeparators(QDir::tempPath())));
    library_->deliver();
    throwingReportErrors([this] { file_->commit(); });
}

} // namespace vorda::report
