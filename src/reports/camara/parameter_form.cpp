#include "reports/camara/parameter_form.h"

namespace vorda::camara {

TF_RMapeamentoCamaraResfriamento2::TF_RMapeamentoCamaraResfriamento2(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RMapeamentoCamaraResfriamento2"));
    setWindowTitle(QStringLiteral("Mapeamento de Câmaras de Resfriamento V2"));
    setFixedSize(508, 320);
}

} // namespace vorda::camara
