#pragma once

#include "shell/ReportEntry.h"

namespace koru::app {

// The three report windows as the main window offers them: each report's caption, hints,
// pictogram and window factory.
shell::ReportEntries reportEntries();

}  // namespace koru::app
