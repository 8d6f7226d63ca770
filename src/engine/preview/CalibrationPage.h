#pragma once

#include <QPointF>
#include <QString>
#include <vector>

#include "engine/Document.h"

namespace koru::engine {

// The page a printer is calibrated with: rulers along the top and left edges, numbered in
// millimetres from the paper's edges, and crosses at known places, each labelled with its
// position. Printed with a correction in force, it should measure true.
Document calibrationPage(const QString& printerName);

// Centres of the page's crosses, in millimetres from the paper's top-left corner.
std::vector<QPointF> calibrationCrosses();

}  // namespace koru::engine
