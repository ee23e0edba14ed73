#pragma once

#include <QString>

namespace vorda::demo {

// A random secret of length characters drawn from alphabet with the system's
// cryptographic generator.
QString randomSecret(int length, const QString& alphabet);

// Writes text to path readable and writable by the owner only (see
// restrictToOwner), also when the file existed before; every write, the flush
// and the close are checked. Throws std::runtime_error.
void writePrivateFile(const QString& path, const QString& text);

} // namespace vorda::demo
