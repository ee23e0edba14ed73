#pragma once

#include <functional>
#include <memory>

namespace vorda::report {

class Document;
class Report;

// Lays a report out into pages, in two passes: the first prints every band
// and element where it lands, the second fills in what needs the page count.
std::shared_ptr<Document> generateDocument(Report& report, const std::function<void(int)>& pageGenerated);

} // namespace vorda::report
