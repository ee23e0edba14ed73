// Spreadsheet files through libxlsxwriter, written whole or not at all.
#include "report/output/xlsx_workbook.h"

#include "files/kept_file.h"
#include "report/report_error.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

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

void XlsxSheet::writeText(int row, int column, const QString& text, const CellStyle& style) {
    writeOverflowingText(row, column, text, style);
    widen(column, text.size());
}

void XlsxSheet::writeOverflowingText(int row, int column, const QString& text, const CellStyle& style) {
    const QByteArray bytes = utf8(text);
    book_.check(worksheet_write_string(sheet_, rowIndex(row), columnIndex(column), bytes.constData(),
                                       book_.format(style)));
}

void XlsxSheet::writeNumber(int row, int column, double value, const CellStyle& style) {
    if (!std::isfinite(value)) throw ReportError(QStringLiteral("Valor numérico inválido para a planilha."));
    book_.check(worksheet_write_number(sheet_, rowIndex(row), columnIndex(column), value, book_.format(style)));
    widen(column, QString::number(value, 'g', 15).size());
}

void XlsxSheet::writeDateTime(int row, int column, const QDateTime& value, const CellStyle& style) {
    lxw_datetime when = toDateTime(value);
    book_.check(worksheet_write_datetime(sheet_, rowIndex(row), columnIndex(column), &when, book_.format(style)));
    widen(column, style.numberFormat.size());
}

void XlsxSheet::writeFormula(int row, int column, const QString& formula, double value, const CellStyle& style) {
    const QByteArray bytes = utf8(formula);
    book_.check(worksheet_write_formula_num(sheet_, rowIndex(row), columnIndex(column), bytes.constData(),
                                            book_.format(style), value));
    widen(column, QString::number(value, 'g', 15).size());
}

void XlsxSheet::writeBlank(int row, int column, const CellStyle& style) {
    book_.check(worksheet_write_blank(sheet_, rowIndex(row), columnIndex(column), book_.format(style)));
}

void XlsxSheet::freezeRowsAbove(int row) { worksheet_freeze_panes(sheet_, rowIndex(row), 0); }

void XlsxSheet::setAutoFilter(int firstRow, int firstColumn, int lastRow, int lastColumn) {
    book_.check(worksheet_autofilter(sheet_, rowIndex(firstRow), columnIndex(firstColumn), rowIndex(lastRow),
                                     columnIndex(lastColumn)));
}

void XlsxSheet::fitColumns(double minimum, double maximum) {
    for (std::size_t column = 0; column < widths_.size(); ++column) {
        // A little more than the characters: the filter's button and the cell's padding.
        const double width = std::clamp(static_cast<double>(widths_[column]) + 2.0, minimum, maximum);
        const auto index = static_cast<lxw_col_t>(column);
        book_.check(worksheet_set_column(sheet_, index, index, width, nullptr));
    }
}

XlsxWorkbook::XlsxWorkbook(const QString& target)
    : file_(std::make_unique<files::KeptFile>(target)),
      // The sheets' rows wait in temporary files of the system's temporary folder
      // (the library's own default, the root of C: on Windows, is often not writable).
      temporaryFolder_(QFile::encodeName(QDir::toNativeSeparators(QDir::tempPath()))),
      book_(nullptr) {
    const QByteArray path = QFile::encodeName(file_->temporaryPath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = temporaryFolder_.data();
    // Past 4 GB the zip container needs its 64-bit extensions; a day's report stays far below.
    options.use_zip64 = LXW_TRUE;
    book_ = workbook_new_opt(path.constData(), &options);
    if (!book_) throw FileWriteError(target, QStringLiteral("não foi possível criar a planilha"));
}

XlsxWorkbook::~XlsxWorkbook() {
    // An unfinished workbook is dropped: its temporary files go, the kept file removes its own.
    if (book_) lxw_workbook_free(book_);
}

XlsxSheet& XlsxWorkbook::addSheet(const QString& name) {
    const QByteArray bytes = utf8(name);
    lxw_worksheet* sheet = workbook_add_worksheet(book_, bytes.constData());
    if (!sheet) throw ReportError(QStringLiteral("Nome de planilha inválido: \"%1\".").arg(name));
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
    if (result != LXW_NO_ERROR)
        throw FileWriteError(file_->target(), QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(result))));
}

void XlsxWorkbook::commit() {
    // workbook_close frees the workbook whatever its result.
    lxw_workbook* book = std::exchange(book_, nullptr);
    check(workbook_close(book));
    throwingReportErrors([this] { file_->commit(); });
}

} // namespace vorda::report
