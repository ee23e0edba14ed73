#pragma once

#include "reports/camara/parameter_form.h"

#include <QPointer>

namespace vorda::module {

// The report window most recently created by the report export.
extern QPointer<camara::TF_RMapeamentoCamaraResfriamento2> F_RMapeamentoCamaraResfriamento2;

// Creates a report window owned by the module. Modal: shown only when the
// server's clock agrees with the local one (else a warning), then destroyed.
// Modeless: shown and kept; closing it hides it.
void showReportWindow(bool modal);

} // namespace vorda::module
