#pragma once

#include "report/output/xlsx_workbook.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vorda::data {
class ClientDataSet;
}

namespace vorda::camara {

// The chill-chamber report as a spreadsheet, filled while the report runs
// from the rows its band handlers have just read (no query of its own), so
// that it agrees with the printed pages row for row:
//
//   "Carcaças"    one row per carcass line printed, in print order; the rows
//                 printed in red are red here too;
//   "Lotes"       each chamber's lot list as its header prints it;
//   "Resumo"      the day summary as a table whose total row sums what a
//                 filter leaves in view (SUBTOTAL), outside the filter;
//   "Legenda"     the classification letters;
//   "Parâmetros"  the run's parameters (also in the document's properties).
//
// Only each sheet's headings stay in view as its rows scroll.
//
// Carcass and lot rows are written as they come (the workbook's memory stays
// flat); the summary and the legend are written by finish() from the rows the
// run read last, because their bands may be laid out twice (kept together).
class ChamberSpreadsheet {
public:
    struct Parameters {
        QString title;         // the report's title
        QString line;          // as the page header prints it
        QDate slaughterDate;
        QString chambers;      // "<Todas>" or the chosen codes
        QString destinations;  // "<Todas>" or the chosen codes
        QString user;
        QDateTime emission;
    };

    // `rowsPerSheet` is the last row a sheet may hold: carcass rows beyond it
    // go on to further sheets "Carcaças (2)", ... (tests set it small).
    ChamberSpreadsheet(const QString& fileName, const Parameters& parameters,
                       int rowsPerSheet = report::XlsxSheet::kLastRow);

    // The carcass list that the detail band of the current chamber row of
    // `chamberRows` prints: every row of `carcasses`.
    void addChamberRow(data::ClientDataSet& chamberRows, data::ClientDataSet& carcasses);
    // The lot list of the chamber row `chamberRows` stands on, once per chamber.
    void addLots(data::ClientDataSet& chamberRows, data::ClientDataSet& lots);
    // What the summary and legend bands read (the latest read counts).
    void summaryRead(data::ClientDataSet& summary) { summary_ = &summary; }
    void legendRead(data::ClientDataSet& legend) { legend_ = &legend; }

    // Writes the summary and the legend and puts the file in place.
    void finish();

private:
    void writeParameters(const Parameters& parameters);
    void startCarcassSheet();
    void finishCarcassSheet();
    void writeSummary();
    void writeLegend();

    report::XlsxWorkbook book_;
    const int rowsPerSheet_;
    report::XlsxSheet* carcassSheet_ = nullptr;
    int carcassSheets_ = 1;
    int carcassRow_ = 1;
    report::XlsxSheet& lotSheet_;
    report::XlsxSheet& summarySheet_;
    report::XlsxSheet& legendSheet_;
    int lotRow_ = 0;
    QVariant lastChamberWithLots_;
    data::ClientDataSet* summary_ = nullptr;
    data::ClientDataSet* legend_ = nullptr;
};

} // namespace vorda::camara
