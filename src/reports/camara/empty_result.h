#pragma once

#include "data/client_data_set.h"
#include "reports/camara/chamber_report.h"

#include <QString>

namespace vorda::camara {

// A prepared run without chamber rows would print a page with blank header
// fields and nothing else; the window and the command say why instead.
inline bool hasNoChamberRows(ChamberReport& report) { return report.dataSources().cds_Relatorio->isEmpty(); }

inline QString noChamberRowsMessage() {
    return QStringLiteral("A linha de produção e a data escolhidas não têm câmara com carcaças armazenadas"
                          " (nas câmaras e procedências informadas, quando informadas).");
}

} // namespace vorda::camara
