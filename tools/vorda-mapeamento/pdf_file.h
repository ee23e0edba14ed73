#pragma once

#include <QString>

namespace vorda::report {
class Document;
}

namespace vorda::mapeamento {

// Writes the document to `path` through a temporary file in the same folder
// that replaces `path` only when complete, so a failure leaves no partial
// PDF (and any earlier file untouched). Throws std::runtime_error.
void writePdfFile(const report::Document& document, const QString& path);

} // namespace vorda::mapeamento
