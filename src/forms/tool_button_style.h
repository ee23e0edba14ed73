#pragma once

class QToolButton;

namespace vorda::forms {

// The tool-bar button look of the module's windows and dialogs: flat, with a
// bold navy caption.
void applyToolButtonStyle(QToolButton* button);

} // namespace vorda::forms
