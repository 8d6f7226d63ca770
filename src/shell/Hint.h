#pragma once

#include <QString>

namespace koru::shell {

// A hint as the windows are designed with it: "short|long". The short part is the tool tip,
// the long part what the status bar shows while the mouse is over the control or the menu
// item. A hint without a bar is both.
struct Hint {
    QString shortPart;
    QString longPart;
};

inline Hint splitHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    if (bar < 0) return {hint, hint};
    return {hint.left(bar), hint.mid(bar + 1)};
}

}  // namespace koru::shell
