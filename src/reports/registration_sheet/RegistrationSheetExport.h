/*
 * Declares the factory for the exporter's registration-sheet command.
 */
#pragma once

#include <memory>

#include "reports/common/ExportCommand.h"

namespace koru::reports {

std::unique_ptr<ExportCommand> makeRegistrationSheetExport();

}  // namespace koru::reports
