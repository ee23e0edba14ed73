#pragma once

#include "report/layout/font.h"

#include <QString>

#include <memory>
#include <vector>

namespace vorda::report {

// A field's number is never printed in part: where it is wider than its box,
// it prints whole in a font shrunk just enough to fit. Widths are measured as
// the page painter lays a plain line out (glyph advances, no kerning), per
// character, each font measured once per run.
class NumberFit {
public:
    NumberFit();
    ~NumberFit();
    NumberFit(const NumberFit&) = delete;
    NumberFit& operator=(const NumberFit&) = delete;

    // Digits with an optional sign and grouping or decimal separators.
    static bool isNumber(const QString& text);

    // How a number prints in a box `width` millimetres wide: in `font` when
    // it fits, otherwise in a smaller size of it, its box's top moved down
    // (`topShift`, mm) so that the smaller figures keep the designed baseline.
    struct Placement {
        Font font;
        double topShift = 0;
    };
    Placement place(const Font& font, const QString& number, double width);

private:
    struct Measured;
    const Measured& measured(const Font& font);
    double widthOf(const Font& font, const QString& number);

    std::vector<std::unique_ptr<Measured>> fonts_;
};

} // namespace vorda::report
