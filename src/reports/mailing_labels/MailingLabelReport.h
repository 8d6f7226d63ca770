#pragma once

#include <QString>
#include <QStringList>

#include "data/Dataset.h"
#include "engine/Document.h"
#include "engine/Report.h"
#include "reports/common/DatasetPipeline.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

namespace koru::data {
class Connection;
}

namespace koru::reports::mailing_labels {

// The mailing labels' query and its three label sheets, as the window and the exporter run
// them: the servant-address query with its pipeline, and the 7 x 2, 8 x 2 and 10 x 2
// reports over that pipeline, whose address memos ask this object for their lines.
class MailingLabelReport {
public:
    explicit MailingLabelReport(data::Connection& connection);
    MailingLabelReport(const MailingLabelReport&) = delete;
    MailingLabelReport& operator=(const MailingLabelReport&) = delete;

    data::Dataset& query() { return Query; }
    engine::Report& report(LabelType type);

    // Closes the query, gives it `statement` and opens it. Throws data::DatabaseError; the
    // query then stays closed.
    void openQuery(const QString& statement);
    // The label the next print starts on, from 1: the first sheet leaves the positions before
    // it empty, down the columns (a sheet partly used already).
    void setStartLabel(int label);
    // The chosen sheet, one label per row of the query, from the first row to the last; one
    // blank page without rows.
    engine::Document paginate(LabelType type);

    // Get-memo handlers of the three address memos: each adds the address block of the row
    // being printed as the memo's only line.
    void ppDBMemoEndereco1GetMemo(QStringList& aLines) const;
    void ppDBMemoEndereco2GetMemo(QStringList& aLines) const;
    void ppDBMemoEndereco3GetMemo(QStringList& aLines) const;

private:
    data::Dataset Query;
    DatasetPipeline ppDBPipeline1;
    engine::Report ppReport7x2;
    engine::Report ppReport8x2;
    engine::Report ppReport10x2;
};

}  // namespace koru::reports::mailing_labels
