#pragma once

#include "report/layout/document.h"

#include <QHash>
#include <QImage>

#include <optional>
#include <vector>

class QDataStream;

namespace vorda::report {

// The pictures of a run, each kept once (the logo repeats on every page);
// pages written by writePage refer to them by their index here.
class PictureTable {
public:
    // The picture's index, adding it when it is new.
    int indexOf(const QImage& picture);
    int size() const { return static_cast<int>(pictures_.size()); }
    const QImage& at(int index) const { return pictures_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<QImage> pictures_;
    QHash<qint64, int> index_;  // QImage::cacheKey -> pictures_
};

// How a page, its items and the texts waiting for the page count are written
// to a data stream, shared by the page spool and the report archive. The
// stream's byte order and version are the caller's.
void writePage(QDataStream& out, const Page& page, PictureTable& pictures);

// Reads a page written by writePage, trusting nothing: counts, enumerations,
// font and picture indices and every measure are checked against
// `fontCount`, `pictures` and the bounds below. Nothing when the bytes are
// not such a page (truncated or corrupt).
std::optional<Page> readPage(QDataStream& in, const PictureTable& pictures, int fontCount);

// The bounds readPage holds a page to, and pageWithinBounds a page before
// it is written.
inline constexpr quint32 kMaxPageItems = 1'000'000;
// Millimetres, paper side. The minimum keeps every conversion of a page's
// measures (to pixels, to a scale that fits a window) finite and defined.
inline constexpr double kMinPageSide = 1.0;
inline constexpr double kMaxPageSide = 10'000.0;
inline constexpr double kMaxCoordinate = 100'000.0;  // millimetres from the page's corner, either way
inline constexpr double kMaxLineWeight = 1'000.0;  // points

// Whether the page's size, its item count and every item's measures are
// within the bounds above, as readPage requires them (the font and picture
// indices aside: only a reader has something to check those against).
bool pageWithinBounds(const Page& page);

} // namespace vorda::report
