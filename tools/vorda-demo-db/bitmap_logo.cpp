#include "bitmap_logo.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace vorda::demo {

namespace {

// Same proportions as the report's logo box (40.7 by 15.3 mm).
constexpr int kWidth = 308;
constexpr int kHeight = 116;

struct Rgb {
    quint8 r, g, b;
};

constexpr Rgb kGreen{27, 94, 32};
constexpr Rgb kLightGreen{165, 214, 167};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGold{249, 168, 37};

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// A white round emblem with a green "V", three lines standing for the name,
// and a gold stripe, on green (y grows downwards).
Rgb pixelAt(int x, int y) {
    const double emblem = std::hypot(x - 58.0, y - 58.0);
    if (emblem <= 46.0) {
        const double v = std::min(distanceToSegment(x, y, 34, 34, 58, 84), distanceToSegment(x, y, 82, 34, 58, 84));
        return v <= 7.0 ? kGreen : kWhite;
    }
    if (inside(x, y, 120, 28, 292, 44)) return kWhite;
    if (inside(x, y, 120, 54, 262, 64)) return kLightGreen;
    if (inside(x, y, 120, 74, 232, 84)) return kLightGreen;
    if (inside(x, y, 0, 100, kWidth, 106)) return kGold;
    return kGreen;
}

void appendLe16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray companyLogoBmp() {
    constexpr int kRowBytes = (kWidth * 3 + 3) / 4 * 4;
    constexpr int kHeaderBytes = 14 + 40;
    constexpr int kImageBytes = kRowBytes * kHeight;

    QByteArray out;
    out.reserve(kHeaderBytes + kImageBytes);
    // File header.
    out.append("BM", 2);
    appendLe32(out, kHeaderBytes + kImageBytes);
    appendLe32(out, 0);
    appendLe32(out, kHeaderBytes);
    // Info header: uncompressed 24-bit, 96 dpi (3780 pixels per metre).
    appendLe32(out, 40);
    appendLe32(out, kWidth);
    appendLe32(out, kHeight);
    appendLe16(out, 1);
    appendLe16(out, 24);
    appendLe32(out, 0);
    appendLe32(out, kImageBytes);
    appendLe32(out, 3780);
    appendLe32(out, 3780);
    appendLe32(out, 0);
    appendLe32(out, 0);
    // Rows bottom-up, pixels as blue, green, red, each row padded to 4 bytes.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb pixel = pixelAt(x, y);
            out.append(char(pixel.b)).append(char(pixel.g)).append(char(pixel.r));
        }
        out.append(QByteArray(kRowBytes - kWidth * 3, '\0'));
    }
    return out;
}

} // namespace vorda::demo
