#if __has_include("engine/Document.h")
#include "reports/common/ExportCommand.h"
#ifdef KORU_HAVE_REGISTRATION_SHEET
#include "reports/registration_sheet/RegistrationSheetExport.h"
#endif
#ifdef KORU_HAVE_MAILING_LABELS
#include "reports/mailing_labels/MailingLabelExport.h"
#endif
#ifdef KORU_HAVE_FOLDER_LABELS
#include "reports/folder_labels/FolderLabelExport.h"
#endif

namespace koru::reports {

std::vector<std::unique_ptr<ExportCommand>> exportCommands() {
    std::vector<std::unique_ptr<ExportCommand>> commands;
#ifdef KORU_HAVE_REGISTRATION_SHEET
    commands.push_back(makeRegistrationSheetExport());
#endif
#ifdef KORU_HAVE_MAILING_LABELS
    commands.push_back(makeMailingLabelExport());
#endif
#ifdef KORU_HAVE_FOLDER_LABELS
    commands.push_back(makeFolderLabelExport());
#endif
    return commands;
}

}  // namespace koru::reports
#endif
