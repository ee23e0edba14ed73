#pragma once

#include <functional>

namespace vorda::report {

class Document;
struct Page;

// Hands the pages first..last (1-based, inclusive) of a complete run to
// `paint` one at a time, their page-count texts filled in: from the pages in
// memory, or read back from a PageSpool.
using PageSource = std::function<void(int first, int last, const std::function<void(const Page&)>& paint)>;

// The pages a complete document holds in memory.
PageSource pagesOf(const Document& document);

} // namespace vorda::report
