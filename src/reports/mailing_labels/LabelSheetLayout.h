#pragma once

#include <QString>

#include "engine/Components.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

namespace koru::engine {
class Report;
}

namespace koru::reports::mailing_labels {

// Names of a sheet's components, as the report designs name them.
struct LabelSheetNames {
    QString report;  // ppReport7x2, ppReport8x2, ppReport10x2
    QString nameText;
    QString addressMemo;
};

LabelSheetNames labelSheetNames(LabelType type);
// How many labels a sheet holds: 14, 16 or 20.
int labelsPerSheet(LabelType type);

// The print job's name, the same for the three sheets.
inline const QString labelPrintJobName = QStringLiteral("ppReport9");

// Builds the label sheet of `type` into an empty report: paper and margins, the empty header
// strip, two columns of fixed labels at their positions from the paper's left edge, each
// label the servant's name on one line and the address memo below it. The labels read the
// report's pipeline; the memo's lines come from `getAddress`.
void buildLabelSheet(engine::Report& report, LabelType type, engine::DataMemo::GetMemo getAddress);

}  // namespace koru::reports::mailing_labels
