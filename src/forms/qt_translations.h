#pragma once

namespace vorda::forms {

// Puts Qt's own texts (message-box buttons, the print dialog) into Brazilian
// Portuguese, as all the module's texts are, by installing Qt's translations
// in the running application once. False when they are not installed (Debian:
// qt6-translations-l10n); the texts then stay English.
bool installQtTranslations();

} // namespace vorda::forms
