// The chill-chamber report's sheets: what each holds and how it looks.
#include "reports/camara/chamber_spreadsheet.h"

#include "data/client_data_set.h"
#include "report/report_error.h"

#include <QColor>
#include <QStringList>

#include <algorithm>

namespace vorda::camara {

using report::CellStyle;
using report::XlsxSheet;

namespace {

CellStyle styled(bool bold, const QColor& fill = {}, const QColor& text = {}, const QString& numberFormat = {}) {
    CellStyle style;
    style.bold = bold;
    style.fill = fill;
    style.text = text;
    style.numberFormat = numberFormat;
    return style;
}

const CellStyle kBold = styled(true);
// The report's column headings sit on silver.
const CellStyle kHeadingStyle = styled(true, QColor(192, 192, 192));
const CellStyle kDateStyle = styled(false, {}, {}, QStringLiteral("dd/mm/yyyy"));
const CellStyle kDateTimeStyle = styled(false, {}, {}, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
// A carcass sent to rendering: its status white on red, as printed.
const CellStyle kRenderingStyle = styled(false, QColor(255, 0, 0), QColor(Qt::white));

const QStringList kCarcassHeadings{
    QStringLiteral("Câmara"), QStringLiteral("Data Fechamento"), QStringLiteral("Lote"),
    QStringLiteral("Seq."),   QStringLiteral("SISBOV"),          QStringLiteral("Clas."),
    QStringLiteral("Conforme Para"), QStringLiteral("Graxaria")};
enum CarcassColumn { cChamber, cClosing, cLot, cSequence, cSisbov, cClass, cStatus, cRendering };

const QStringList kSummaryHeadings{QStringLiteral("Câmara"), QStringLiteral("Classificação"),
                                   QStringLiteral("Conforme Para"), QStringLiteral("Total"),
                                   QStringLiteral("Desclassificadas Abate"),
                                   QStringLiteral("Habilitadas p/ Exportação")};

// A value of `dataSet`'s row without moving its cursor (the report is traversing it).
QVariant valueOf(data::ClientDataSet& dataSet, int row, const QString& field) {
    const data::Field* found = dataSet.findField(field);
    if (!found) throw report::ReportError(QStringLiteral("Campo \"%1\" ausente dos dados do relatório.").arg(field));
    return dataSet.valueAt(row, found->index());
}

void writeHeadings(XlsxSheet& sheet, int row, const QStringList& headings) {
    for (int column = 0; column < headings.size(); ++column)
        sheet.writeText(row, column, headings[column], kHeadingStyle);
}

// A number as a number; a null (or a value that is no number) as an empty cell.
void writeNumber(XlsxSheet& sheet, int row, int column, const QVariant& value, const CellStyle& style = {}) {
    bool ok = false;
    const double number = value.isNull() ? 0 : value.toDouble(&ok);
    if (ok) sheet.writeNumber(row, column, number, style);
    else if (!value.isNull()) sheet.writeText(row, column, value.toString(), style);
}

// The headings on the first row stay in view and filter the rows below them, down to the last one written.
void finishList(XlsxSheet& sheet, int lastRow, int columns) {
    sheet.freezeRowsAbove(1);
    sheet.setAutoFilter(0, 0, std::max(0, lastRow), columns - 1);
}

} // namespace

ChamberSpreadsheet::ChamberSpreadsheet(const QString& fileName, const Parameters& parameters, int rowsPerSheet)
    : book_(fileName),
      rowsPerSheet_(rowsPerSheet),
      carcassSheet_(&book_.addSheet(QStringLiteral("Carcaças"))),
      lotSheet_(book_.addSheet(QStringLiteral("Lotes"))),
      // Small, and held in memory: a table needs that.
      summarySheet_(book_.addSheet(QStringLiteral("Resumo"), report::XlsxWorkbook::Rows::InMemory)),
      legendSheet_(book_.addSheet(QStringLiteral("Legenda"))) {
    book_.setProperties({.title = parameters.title,
                         .subject = QStringLiteral("Linha Produção: %1; Data do Abate: %2")
                                        .arg(parameters.line, parameters.slaughterDate.toString(QStringLiteral("dd/MM/yyyy"))),
                         .author = parameters.user,
                         .comments = QStringLiteral("Câmara: %1; Procedência: %2")
                                         .arg(parameters.chambers, parameters.destinations),
                         .created = parameters.emission});
    writeParameters(parameters);
    writeHeadings(*carcassSheet_, 0, kCarcassHeadings);
    writeHeadings(lotSheet_, lotRow_++, {QStringLiteral("Câmara"), QStringLiteral("Lote")});
}

void ChamberSpreadsheet::writeParameters(const Parameters& p) {
    XlsxSheet& sheet = book_.addSheet(QStringLiteral("Parâmetros"), report::XlsxWorkbook::Rows::InMemory);
    sheet.writeOverflowingText(0, 0, p.title, kBold);
    const auto parameter = [&sheet](int row, const QString& label) { sheet.writeText(row, 0, label, kBold); };
    parameter(1, QStringLiteral("Linha Produção:"));
    sheet.writeOverflowingText(1, 1, p.line);
    parameter(2, QStringLiteral("Data do Abate:"));
    sheet.writeDateTime(2, 1, p.slaughterDate.startOfDay(), kDateStyle);
    parameter(3, QStringLiteral("Câmara:"));
    sheet.writeOverflowingText(3, 1, p.chambers);
    parameter(4, QStringLiteral("Procedência:"));
    sheet.writeOverflowingText(4, 1, p.destinations);
    parameter(5, QStringLiteral("Usuário:"));
    sheet.writeOverflowingText(5, 1, p.user);
    parameter(6, QStringLiteral("Emissão:"));
    sheet.writeDateTime(6, 1, p.emission, kDateTimeStyle);
    sheet.fitColumns();
}

void ChamberSpreadsheet::finishCarcassSheet() {
    finishList(*carcassSheet_, carcassRow_ - 1, kCarcassHeadings.size());
    carcassSheet_->fitColumns();
}

void ChamberSpreadsheet::startCarcassSheet() {
    finishCarcassSheet();
    ++carcassSheets_;
    carcassSheet_ = &book_.addSheet(QStringLiteral("Carcaças (%1)").arg(carcassSheets_));
    writeHeadings(*carcassSheet_, 0, kCarcassHeadings);
    carcassRow_ = 1;
}

void ChamberSpreadsheet::addChamberRow(data::ClientDataSet& chamberRows, data::ClientDataSet& carcasses) {
    const int chamberRow = chamberRows.recNo();
    const QString chamber = valueOf(chamberRows, chamberRow, QStringLiteral("CAMARA")).toString();
    const QVariant closing = valueOf(chamberRows, chamberRow, QStringLiteral("DATA_FECHAMENTO_CAMARA"));
    for (int row = 0; row < carcasses.recordCount(); ++row) {
        if (carcassRow_ > rowsPerSheet_) startCarcassSheet();
        XlsxSheet& sheet = *carcassSheet_;
        const int at = carcassRow_++;
        sheet.writeText(at, cChamber, chamber);
        if (closing.toDateTime().isValid()) sheet.writeDateTime(at, cClosing, closing.toDateTime(), kDateTimeStyle);
        writeNumber(sheet, at, cLot, valueOf(carcasses, row, QStringLiteral("SEQ_LOTE")));
        writeNumber(sheet, at, cSequence, valueOf(carcasses, row, QStringLiteral("SEQUENCIA_ABATE")));
        // SISBOV is an identifier: digits kept as written, never a rounded number.
        sheet.writeText(at, cSisbov, valueOf(carcasses, row, QStringLiteral("NUMERO_DIA")).toString());
        sheet.writeText(at, cClass, valueOf(carcasses, row, QStringLiteral("CLASSIFICACAO")).toString());
        const bool rendering = valueOf(carcasses, row, QStringLiteral("GRAXARIA")).toDouble() == 1;
        sheet.writeText(at, cStatus, valueOf(carcasses, row, QStringLiteral("STATUS")).toString(),
                        rendering ? kRenderingStyle : CellStyle{});
        sheet.writeText(at, cRendering, rendering ? QStringLiteral("Sim") : QStringLiteral("Não"));
    }
}

void ChamberSpreadsheet::addLots(data::ClientDataSet& chamberRows, data::ClientDataSet& lots) {
    const int chamberRow = chamberRows.recNo();
    const QVariant chamberNumber = valueOf(chamberRows, chamberRow, QStringLiteral("NUMERO_CAMARA"));
    // The header repeats on continuation pages and for a chamber's further rows: one list per chamber.
    if (chamberNumber == lastChamberWithLots_) return;
    lastChamberWithLots_ = chamberNumber;
    const QString chamber = valueOf(chamberRows, chamberRow, QStringLiteral("CAMARA")).toString();
    for (int row = 0; row < lots.recordCount(); ++row) {
        const QVariant lot = valueOf(lots, row, QStringLiteral("LOTE"));
        lotSheet_.writeText(lotRow_, 0, chamber);
        // A lot numbered 0 prints blank in the header's list.
        if (lot.toDouble() != 0) writeNumber(lotSheet_, lotRow_, 1, lot);
        ++lotRow_;
    }
}

void ChamberSpreadsheet::writeSummary() {
    XlsxSheet& sheet = summarySheet_;
    sheet.freezeRowsAbove(1);
    const int rows = summary_ ? summary_->recordCount() : 0;
    // A day without summary rows prints no summary: the sheet keeps only its headings.
    if (rows == 0) {
        writeHeadings(sheet, 0, kSummaryHeadings);
        sheet.fitColumns();
        return;
    }
    double totals[3] = {0, 0, 0};
    const QString counted[3] = {QStringLiteral("TOTAL_CAMARA"), QStringLiteral("DESCLASSIFICADOS"),
                                QStringLiteral("CLASSIFICADOS")};
    for (int row = 0; row < rows; ++row) {
        data::ClientDataSet& summary = *summary_;
        const int at = row + 1;
        sheet.writeText(at, 0, valueOf(summary, row, QStringLiteral("CAMARA")).toString());
        sheet.writeText(at, 1, valueOf(summary, row, QStringLiteral("CLASSIFICACAO_RASTREABILIDADE")).toString());
        sheet.writeText(at, 2, valueOf(summary, row, QStringLiteral("STATUS")).toString());
        for (int i = 0; i < 3; ++i) {
            const QVariant value = valueOf(summary, row, counted[i]);
            writeNumber(sheet, at, 3 + i, value);
            totals[i] += value.toDouble();
        }
    }
    std::vector<report::TableColumn> columns;
    for (const QString& heading : kSummaryHeadings) columns.push_back({heading, {}, {}});
    columns[0].totalLabel = QStringLiteral("Total");
    for (int i = 0; i < 3; ++i) columns[std::size_t(3 + i)].total = totals[i];
    sheet.addTable(QStringLiteral("Resumo"), 0, rows, columns, kHeadingStyle);
    sheet.fitColumns();
}

void ChamberSpreadsheet::writeLegend() {
    XlsxSheet& sheet = legendSheet_;
    writeHeadings(sheet, 0, {QStringLiteral("Classificação"), QStringLiteral("Descrição")});
    const int rows = legend_ ? legend_->recordCount() : 0;
    for (int row = 0; row < rows; ++row) {
        const QString letter = valueOf(*legend_, row, QStringLiteral("CLASSIFICACAO_RASTREABILIDADE")).toString();
        QString text = valueOf(*legend_, row, QStringLiteral("DESCRICAO")).toString();
        // The printed line is "letter - meaning"; the sheet gives the letter its own column.
        const QString prefix = letter + QStringLiteral(" - ");
        if (text.startsWith(prefix)) text = text.mid(prefix.size());
        sheet.writeText(row + 1, 0, letter);
        sheet.writeText(row + 1, 1, text);
    }
    finishList(sheet, rows, 2);
    sheet.fitColumns();
}

void ChamberSpreadsheet::finish() {
    finishCarcassSheet();
    finishList(lotSheet_, lotRow_ - 1, 2);
    lotSheet_.fitColumns();
    writeSummary();
    writeLegend();
    book_.commit();
}

} // namespace vorda::camara
