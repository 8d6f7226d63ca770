#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <cmath>

#include "engine/Document.h"

// Where the registration sheet's boxes land on the paper, and what a page shows in them.
namespace sheet_pages {

constexpr double leftMargin = 6.35;
constexpr double headerTop = 5.0;
constexpr double detailTop = 5.0 + 31.5;
constexpr double footerTop = 205.0 - 5.0;
constexpr double dependantsTop = 117.5;
constexpr double dependantRow = 7.9;

// A box of the detail band (left, top from the band) as a rectangle on the paper.
inline QRectF detailBox(double left, double top, double width, double height,
                        double bandTop = detailTop) {
    return {leftMargin + left, bandTop + top, width, height};
}

inline bool near(double a, double b, double tolerance = 1e-6) {
    return std::abs(a - b) <= tolerance;
}

inline bool sameRect(const QRectF& a, const QRectF& b) {
    return near(a.left(), b.left()) && near(a.top(), b.top()) && near(a.width(), b.width()) &&
           near(a.height(), b.height());
}

// The text printed in the box (runs clipped to exactly that box); empty when nothing is.
inline QString textIn(const koru::engine::Page& page, const QRectF& box) {
    QStringList texts;
    for (const auto& run : page.texts)
        if (sameRect(run.clip, box)) texts << run.text;
    return texts.join(QLatin1Char('|'));
}

// The dependants' names down the page, from the name column of the list.
inline QStringList dependantColumn(const koru::engine::Page& page, double boxLeft,
                                   double boxWidth) {
    QStringList names;
    for (const auto& run : page.texts)
        if (near(run.clip.left(), leftMargin + boxLeft) && near(run.clip.width(), boxWidth))
            names << run.text;
    return names;
}

inline QStringList dependantNames(const koru::engine::Page& page) {
    return dependantColumn(page, 5.0, 108.7);
}

// Whether any text run on the page has exactly this text.
inline bool shows(const koru::engine::Page& page, const QString& text) {
    return !page.textRuns(text).empty();
}

}  // namespace sheet_pages
