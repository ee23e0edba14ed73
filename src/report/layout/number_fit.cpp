// Shrinks the font of a number wider than its box, so that it prints whole.
#include "report/layout/number_fit.h"

#include "report/layout/qt_font.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

namespace vorda::report {

namespace {

const QString numberCharacters = QStringLiteral("0123456789+-.,");

// Font sizes step by a tenth of a point, so that a report's shrunk numbers
// share a few fonts.
constexpr double kSizeStep = 0.1;

} // namespace

struct NumberFit::Measured {
    Font font;
    std::array<double, 14> advances{};  // millimetres, per character of numberCharacters
    double ascent = 0;                 // millimetres
};

NumberFit::NumberFit() = default;
NumberFit::~NumberFit() = default;

bool NumberFit::isNumber(const QString& text) {
    bool digit = false;
    for (const QChar c : text) {
        if (!numberCharacters.contains(c)) return false;
        digit = digit || c.isDigit();
    }
    return digit;
}

const NumberFit::Measured& NumberFit::measured(const Font& font) {
    for (const auto& m : fonts_)
        if (m->font == font) return *m;
    auto m = std::make_unique<Measured>();
    m->font = font;
    const QFontMetricsF metrics(toQFont(font));
    for (qsizetype i = 0; i < numberCharacters.size(); ++i)
        m->advances[static_cast<std::size_t>(i)] = metrics.horizontalAdvance(numberCharacters[i]) / kTextUnitsPerMm;
    m->ascent = metrics.ascent() / kTextUnitsPerMm;
    fonts_.push_back(std::move(m));
    return *fonts_.back();
}

double NumberFit::widthOf(const Font& font, const QString& number) {
    const Measured& m = measured(font);
    double width = 0;
    for (const QChar c : number) width += m.advances[static_cast<std::size_t>(numberCharacters.indexOf(c))];
    return width;
}

NumberFit::Placement NumberFit::place(const Font& font, const QString& number, double width) {
    Q_ASSERT(isNumber(number));
    const double natural = widthOf(font, number);
    if (natural <= width) return {font, 0};
    Font smaller = font;
    smaller.size = std::max(kSizeStep, std::floor(font.size * width / natural / kSizeStep) * kSizeStep);
    // Font sizes become whole device units: step down until the rounding is absorbed.
    while (smaller.size > kSizeStep && widthOf(smaller, number) > width)
        smaller.size = std::round(smaller.size / kSizeStep - 1) * kSizeStep;
    return {smaller, measured(font).ascent - measured(smaller).ascent};
}

} // namespace vorda::report
