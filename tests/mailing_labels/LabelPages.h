#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "engine/Document.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

// Where the labels of each sheet land on the paper (millimetres from the paper's top-left
// corner), and what a page shows on them.
namespace label_pages {

using koru::reports::mailing_labels::LabelType;

struct SheetGeometry {
    LabelType type;
    const char* paperName;
    double paperWidth, paperHeight;
    double top, bottom, left, right;
    double header;
    double column[2];
    double columnWidth;
    double pitch;  // label height
    int rows;
    QRectF name;  // inside the label
    QRectF memo;
    int perPage() const { return 2 * rows; }
    double labelsTop() const { return top + header; }
    QPointF labelOrigin(int column, int row) const {
        return {this->column[column], labelsTop() + row * pitch};
    }
    QRectF nameBox(int column, int row) const { return name.translated(labelOrigin(column, row)); }
    QRectF memoBox(int column, int row) const { return memo.translated(labelOrigin(column, row)); }
};

// clang-format off
inline const SheetGeometry sheet7x2{LabelType::Sheet7x2, "Carta", 215.9, 279.401, 6.35, 6.35, 12.35, 6.35,
    17.0, {6.35, 109.0}, 101.6, 33.9, 7,
    QRectF(4.763, 4.498, 93.134, 3.969), QRectF(4.498, 9.79, 94.721, 19.844)};
inline const SheetGeometry sheet8x2{LabelType::Sheet8x2, "A4", 210.0, 297.0, 6.35, 6.35, 12.35, 6.35,
    10.054, {7.0, 108.0}, 95.65, 33.9, 8,
    QRectF(2.909, 4.498, 88.636, 3.969), QRectF(2.38, 10.319, 90.223, 19.579)};
inline const SheetGeometry sheet10x2{LabelType::Sheet10x2, "A4", 210.0, 297.0, 6.35, 6.35, 5.0, 0.0,
    10.0, {5.0, 107.5}, 96.65, 25.4, 10,
    QRectF(2.91, 4.498, 93.398, 3.969), QRectF(2.646, 8.996, 93.398, 12.435)};
// clang-format on

inline const SheetGeometry& geometry(LabelType type) {
    switch (type) {
        case LabelType::Sheet7x2:
            return sheet7x2;
        case LabelType::Sheet8x2:
            return sheet8x2;
        case LabelType::Sheet10x2:
            break;
    }
    return sheet10x2;
}

inline bool near(double a, double b, double tolerance = 1e-6) {
    return std::abs(a - b) <= tolerance;
}

inline bool sameRect(const QRectF& a, const QRectF& b, double tolerance = 1e-6) {
    return near(a.left(), b.left(), tolerance) && near(a.top(), b.top(), tolerance) &&
           near(a.width(), b.width(), tolerance) && near(a.height(), b.height(), tolerance);
}

// The text printed in the box (its runs clipped to exactly that box, joined by '|').
inline QString textIn(const koru::engine::Page& page, const QRectF& box) {
    QStringList texts;
    for (const auto& run : page.texts)
        if (sameRect(run.clip, box)) texts << run.text;
    return texts.join(QLatin1Char('|'));
}

// One label found on a page: where it is and what its name text shows.
struct FoundLabel {
    int column;
    int row;
    QString name;
};

// The labels of a page in the order they were laid out, found by their name boxes. Fails
// (returns a label at column -1) when a name run stands anywhere but in a label's name box.
inline std::vector<FoundLabel> labelsOn(const koru::engine::Page& page,
                                        const SheetGeometry& sheet) {
    std::vector<FoundLabel> labels;
    for (const auto& run : page.texts) {
        if (!near(run.clip.width(), sheet.name.width()) ||
            !near(run.clip.height(), sheet.name.height()))
            continue;
        FoundLabel found{-1, -1, run.text};
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < sheet.rows; ++row)
                if (sameRect(run.clip, sheet.nameBox(column, row))) found = {column, row, run.text};
        labels.push_back(found);
    }
    return labels;
}

// The names of the labels of one column, top to bottom.
inline QStringList columnNames(const koru::engine::Page& page, const SheetGeometry& sheet,
                               int column) {
    std::vector<FoundLabel> labels = labelsOn(page, sheet);
    QStringList names;
    for (int row = 0; row < sheet.rows; ++row)
        for (const auto& label : labels)
            if (label.column == column && label.row == row) names << label.name;
    return names;
}

}  // namespace label_pages
