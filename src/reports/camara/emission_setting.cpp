#include "reports/camara/emission_setting.h"

#include "data/statement.h"
#include "reports/camara/report_statements.h"
#include "session/global_library.h"

namespace vorda::camara {

bool readEmissionSetting(double codigoEmpresa) {
    data::Query query(session::globalLibrary().DBXConnection());
    query.setLines(emissaoLines());
    query.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    query.open();
    const QVariant value = query.firstValue(QStringLiteral("DATA_EMISSAO_RELATORIO"));
    return !value.isNull() && value.toDouble() == 1.0;
}

} // namespace vorda::camara
