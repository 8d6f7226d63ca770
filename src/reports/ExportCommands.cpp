/*
 * Lists the headless exporter's subcommands, each made by its report's factory, in a fixed order:
 * registration sheet, then mailing labels, then folder labels.
 */
#include "reports/common/ExportCommand.h"
#include "reports/folder_labels/FolderLabelExport.h"
#include "reports/mailing_labels/MailingLabelExport.h"
#include "reports/registration_sheet/RegistrationSheetExport.h"

namespace koru::reports {

std::vector<std::unique_ptr<ExportCommand>> exportCommands() {
    std::vector<std::unique_ptr<ExportCommand>> commands;
    commands.push_back(makeRegistrationSheetExport());
    commands.push_back(makeMailingLabelExport());
    commands.push_back(makeFolderLabelExport());
    return commands;
}

}  // namespace koru::reports
