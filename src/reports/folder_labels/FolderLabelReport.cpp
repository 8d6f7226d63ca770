/*
 * Holds the servant query, the pipeline over it and the label sheet read through that pipeline. It
 * passes the window's statement, margins and start label on to them before pagination.
 */
#include "reports/folder_labels/FolderLabelReport.h"

#include "reports/common/SelectionText.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/folder_labels/FolderLabelSelection.h"

namespace koru::reports::folder_labels {

FolderLabelReport::FolderLabelReport(data::Connection& connection)
    : Query(connection), ppDBPipeline1(Query), ppReport1(QStringLiteral("ppReport1")) {
    Query.setCommandText(folderLabelStatementAsDesigned());
    // The preview shows page 1 from the first rows while the rest are read as it goes.
    Query.setReadInBlocks(true);
    buildFolderLabelSheet(ppReport1, &ppDBPipeline1);
}

void FolderLabelReport::openQuery(const QString& statement) {
    Query.close();
    Query.setCommandText(statement);
    Query.setOrderedBy(nameOrderedField(statement));
    Query.open();
}

void FolderLabelReport::setMargins(const SheetMargins& margins) {
    applySheetMargins(ppReport1, margins);
}

// Positions before the start are skipped across the rows. Label 1 skips none; label 5 skips 4, the
// whole first row of four.
void FolderLabelReport::setStartLabel(int label) { ppReport1.columns().skipPositions = label - 1; }

engine::Document FolderLabelReport::paginate() { return engine::paginate(ppReport1); }

}  // namespace koru::reports::folder_labels
