#pragma once

#include <QPageLayout>

#include "engine/PageSetup.h"

namespace koru::engine {

// The page setup as Qt's page layout for a PDF writer or a printer: the paper by its exact
// size and name, the orientation, and no margins, since pages are painted from the paper's
// own top-left corner.
QPageLayout pageLayoutOf(const PageSetup& setup);

}  // namespace koru::engine
