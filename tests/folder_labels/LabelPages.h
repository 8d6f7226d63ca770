#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>

#include "engine/Document.h"

// Where the folder label's boxes land on the paper, and what a page shows in them.
namespace label_pages {

constexpr double columnPitch = 45.0;
constexpr double rowPitch = 35.0;

// Left edges of the strip's cells inside a label.
constexpr std::array<double, 15> cellLefts = {2.907,  5.722,  8.272,  10.822, 13.372,
                                              15.922, 18.472, 21.022, 23.572, 26.122,
                                              28.672, 31.222, 33.772, 36.272, 38.902};

// The top-left corner of the label in column `column` and row `row` (both from 0).
inline QPointF labelOrigin(double left, double top, int column, int row) {
    return {left + columnPitch * column, top + rowPitch * row};
}

inline QRectF upperNameBox(QPointF origin) {
    return {origin.x() + 2.385, origin.y() + 3.404, 40.217, 9.003};
}
inline QRectF lowerNameBox(QPointF origin) {
    return {origin.x() + 2.385, origin.y() + 23.545, 40.217, 9.003};
}
// The k-th cell of the strip, k from 1.
inline QRectF cellBox(QPointF origin, int k) {
    return {origin.x() + cellLefts[static_cast<std::size_t>(k - 1)],
            origin.y() + (k == 15 ? 16.669 : 16.579), 2.5, 2.381};
}

inline bool near(double a, double b, double tolerance = 1e-6) {
    return std::abs(a - b) <= tolerance;
}

inline bool sameRect(const QRectF& a, const QRectF& b) {
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

// The runs printed in the box (clipped to exactly that box), in layout order.
inline std::vector<const koru::engine::TextRun*> runsIn(const koru::engine::Page& page,
                                                        const QRectF& box) {
    std::vector<const koru::engine::TextRun*> runs;
    for (const auto& run : page.texts)
        if (sameRect(run.clip, box)) runs.push_back(&run);
    return runs;
}

// The lines printed in the box, joined by blanks; empty when nothing is.
inline QString textIn(const koru::engine::Page& page, const QRectF& box) {
    QStringList texts;
    for (const auto* run : runsIn(page, box)) texts << run->text;
    return texts.join(QLatin1Char(' '));
}

// The strip of the label at `origin`: each cell's text (empty when the cell prints nothing).
inline QStringList stripAt(const koru::engine::Page& page, QPointF origin) {
    QStringList cells;
    for (int k = 1; k <= 15; ++k) cells << textIn(page, cellBox(origin, k));
    return cells;
}

// How many labels the page holds: one upper name box each.
inline int labelCount(const koru::engine::Page& page) {
    std::vector<QRectF> boxes;
    for (const auto& run : page.texts) {
        if (!near(run.clip.width(), 40.217) || run.rotation != 0) continue;
        bool known = false;
        for (const QRectF& box : boxes) known = known || sameRect(box, run.clip);
        if (!known) boxes.push_back(run.clip);
    }
    return static_cast<int>(boxes.size()) / 2;  // the upper and the lower box
}

}  // namespace label_pages
