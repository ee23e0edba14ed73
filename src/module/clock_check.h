#pragma once

#include <QDateTime>

namespace vorda::module {

// The server's clock may be up to 0.125 day (three hours) ahead of or behind
// the local clock; exactly three hours still agrees.
bool clocksAgree(const QDateTime& server, const QDateTime& local);

} // namespace vorda::module
