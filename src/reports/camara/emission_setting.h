#pragma once

namespace vorda::camara {

// Whether a company prints the emission date in the report's page footer:
// its DATA_EMISSAO_RELATORIO equals 1 (no row or a null value: no). Read on
// Global_Library's connection each time.
bool readEmissionSetting(double codigoEmpresa);

} // namespace vorda::camara
