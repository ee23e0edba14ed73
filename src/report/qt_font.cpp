#include "report/qt_font.h"

#include <cmath>

namespace vorda::report {

QFont toQFont(const Font& font) {
    QFont qfont(font.family);
    // 1 pt = 25.4 / 72 mm
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 25.4 / 72.0 * kTextUnitsPerMm))));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

} // namespace vorda::report
