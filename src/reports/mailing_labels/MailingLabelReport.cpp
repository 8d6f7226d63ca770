/*
 * Holds the label query and three sheet reports that all read one pipeline over it. Each sheet's
 * address memo calls back into a member handler, which returns the address block of the row the
 * pipeline is on. `openQuery` swaps the statement and reopens, and `setStartLabel` sets the empty
 * leading positions on all three sheets at once, so the sheet printed afterwards does not matter.
 */
#include "reports/mailing_labels/MailingLabelReport.h"

#include "reports/common/SelectionText.h"
#include "reports/mailing_labels/AddressBlock.h"
#include "reports/mailing_labels/LabelSheetLayout.h"

namespace koru::reports::mailing_labels {

MailingLabelReport::MailingLabelReport(data::Connection& connection)
    : Query(connection),
      ppDBPipeline1(Query),
      ppReport7x2(labelSheetNames(LabelType::Sheet7x2).report),
      ppReport8x2(labelSheetNames(LabelType::Sheet8x2).report),
      ppReport10x2(labelSheetNames(LabelType::Sheet10x2).report) {
    Query.setObjectName(QStringLiteral("Query"));
    // The designed statement is the initial command text; the window reads it back in `FormCreate`
    // as its starting point for every print.
    Query.setCommandText(mailingStatementAsDesigned());
    // The preview shows page 1 from the first rows while the rest are read as it goes.
    Query.setReadInBlocks(true);
    // Adapts a const member handler that fills a `QStringList` into the no-argument getter that
    // `buildLabelSheet` takes. It captures `this`, which the sheets cannot outlive since they are
    // members.
    const auto memoLines = [this](void (MailingLabelReport::*handler)(QStringList&) const) {
        return [this, handler] {
            QStringList lines;
            (this->*handler)(lines);
            return lines;
        };
    };
    // Set before the sheets are built, whose labels read the report's pipeline.
    ppReport7x2.setPipeline(&ppDBPipeline1);
    ppReport8x2.setPipeline(&ppDBPipeline1);
    ppReport10x2.setPipeline(&ppDBPipeline1);
    buildLabelSheet(ppReport7x2, LabelType::Sheet7x2,
                    memoLines(&MailingLabelReport::ppDBMemoEndereco3GetMemo));
    buildLabelSheet(ppReport8x2, LabelType::Sheet8x2,
                    memoLines(&MailingLabelReport::ppDBMemoEndereco2GetMemo));
    buildLabelSheet(ppReport10x2, LabelType::Sheet10x2,
                    memoLines(&MailingLabelReport::ppDBMemoEndereco1GetMemo));
}

// `Sheet10x2` breaks to the final return, so any other value of `type` also gets the 10 x 2 sheet.
engine::Report& MailingLabelReport::report(LabelType type) {
    switch (type) {
        case LabelType::Sheet7x2:
            return ppReport7x2;
        case LabelType::Sheet8x2:
            return ppReport8x2;
        case LabelType::Sheet10x2:
            break;
    }
    return ppReport10x2;
}

void MailingLabelReport::openQuery(const QString& statement) {
    Query.close();
    Query.setCommandText(statement);
    // The ordering field is taken from the new statement after it is set, before the query opens.
    Query.setOrderedBy(nameOrderedField(statement));
    Query.open();
}

void MailingLabelReport::setStartLabel(int label) {
    // `label - 1` positions are skipped: label 1 skips none, and label 5 leaves 4 positions empty
    // before the first row.
    for (engine::Report* sheet : {&ppReport7x2, &ppReport8x2, &ppReport10x2})
        sheet->columns().skipPositions = label - 1;
}

engine::Document MailingLabelReport::paginate(LabelType type) {
    return engine::paginate(report(type));
}

void MailingLabelReport::ppDBMemoEndereco1GetMemo(QStringList& aLines) const {
    aLines.append(addressBlock(ppDBPipeline1));
}

void MailingLabelReport::ppDBMemoEndereco2GetMemo(QStringList& aLines) const {
    aLines.append(addressBlock(ppDBPipeline1));
}

void MailingLabelReport::ppDBMemoEndereco3GetMemo(QStringList& aLines) const {
    aLines.append(addressBlock(ppDBPipeline1));
}

}  // namespace koru::reports::mailing_labels
