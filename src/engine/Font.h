#pragma once

#include <QFont>
#include <QString>

namespace koru::engine {

// A font as a layout names it. Text is always black.
struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;

    friend bool operator==(const Font&, const Font&) = default;
};

// The Qt font for a layout font, the same for measuring and for painting. "Arial Black",
// which has no free twin, becomes Arial at black weight; the system's font configuration
// resolves the other families (Arial, Helvetica, Tahoma) to their metric-compatible
// fonts. Needs a QGuiApplication.
QFont toQFont(const Font& font);

}  // namespace koru::engine
