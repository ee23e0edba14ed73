#include "report/layout/qt_font.h"

#include <QHash>

#include <cmath>

namespace vorda::report {

namespace {

// Where a Windows font is missing (Wine; Linux without fontconfig's aliases)
// its metric-compatible Liberation font keeps the layout.
QStringList familiesFor(const QString& family) {
    static const QHash<QString, QString> compatible{
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    const auto it = compatible.constFind(family);
    return it == compatible.constEnd() ? QStringList{family} : QStringList{family, *it};
}

} // namespace

QFont toQFont(const Font& font) {
    QFont qfont;
    qfont.setFamilies(familiesFor(font.family));
    // 1 pt = 25.4 / 72 mm
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.size * 25.4 / 72.0 * kTextUnitsPerMm))));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    return qfont;
}

} // namespace vorda::report
