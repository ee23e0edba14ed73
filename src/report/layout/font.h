#pragma once

#include <QColor>
#include <QString>

namespace vorda::report {

// A text's font as the page list records it; sizes in points.
struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const Font&) const = default;
};

} // namespace vorda::report
