#pragma once

#include <QPointF>
#include <QString>
#include <QTransform>

#include "engine/Length.h"

class QPainter;
class QPrinter;

namespace koru::engine {

// A printer's correction, measured on its calibration page: how far it moves the page
// (offsets, sign allowed) and how much it stretches it (scales, in per cent), across and
// down. Printing on that printer undoes it, so that what the layout places at a point lands
// there on paper.
struct PrinterCalibration {
    static constexpr double maxOffsetMm = 10.0;
    static constexpr double minScalePercent = 95.0;
    static constexpr double maxScalePercent = 105.0;

    Length offsetX;
    Length offsetY;
    double scaleXPercent = 100.0;
    double scaleYPercent = 100.0;

    bool isIdentity() const;
    // Within the limits the dialog allows.
    bool isValid() const;
    // Maps a point of the page, in millimetres from the paper's corner, to where it is
    // painted: scaled from the corner, then moved by the offsets.
    QTransform transform() const;
    QPointF map(const QPointF& pointMm) const { return transform().map(pointMm); }
    // "+1,5 mm, -0,8 mm, 100,20 %, 99,85 %"
    QString describe() const;

    bool operator==(const PrinterCalibration&) const = default;
};

// The corrections, one per printer name, kept in the user's settings of the program.
PrinterCalibration savedCalibration(const QString& printerName);
// Keeps `calibration` for the printer; an identity correction removes the entry.
void saveCalibration(const QString& printerName, const PrinterCalibration& calibration);

// The correction in force for the printer the job goes to: none for a PDF file.
PrinterCalibration calibrationFor(const QPrinter& printer);
// Composes the correction with the painter's transform, whose unit is the millimetre.
void applyCalibration(QPainter& painter, const PrinterCalibration& calibration);

// The line the print dialog shows for the chosen printer.
QString calibrationLine(const QString& printerName);

}  // namespace koru::engine
