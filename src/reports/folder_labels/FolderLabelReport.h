#pragma once

#include <QString>

#include "data/Dataset.h"
#include "engine/Document.h"
#include "engine/Report.h"
#include "reports/common/DatasetPipeline.h"

namespace koru::data {
class Connection;
}

namespace koru::reports::folder_labels {

struct SheetMargins;

// The folder labels' query and report, as the window and the exporter run them: the servant
// query `Query`, its pipeline and the label sheet `ppReport1` over it.
class FolderLabelReport {
public:
    explicit FolderLabelReport(data::Connection& connection);
    FolderLabelReport(const FolderLabelReport&) = delete;
    FolderLabelReport& operator=(const FolderLabelReport&) = delete;

    data::Dataset& query() { return Query; }
    engine::Report& report() { return ppReport1; }
    const engine::Report& report() const { return ppReport1; }

    // Closes the query, gives it `statement` and opens it. Throws data::DatabaseError; the
    // query then stays closed.
    void openQuery(const QString& statement);
    // The top margin and the four column positions of the next print.
    void setMargins(const SheetMargins& margins);
    // The label the next print starts on, from 1: the first sheet leaves the positions before
    // it empty, across the rows (a sheet partly used already).
    void setStartLabel(int label);
    // One label per row of the query, four across; one blank page without rows. Throws
    // engine::LayoutError when the top margin leaves no room for a row of labels.
    engine::Document paginate();

private:
    data::Dataset Query;
    DatasetPipeline ppDBPipeline1;
    engine::Report ppReport1;
};

}  // namespace koru::reports::folder_labels
