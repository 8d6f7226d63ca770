#pragma once

#include "data/Dataset.h"
#include "engine/Pipeline.h"

namespace koru::reports {

// A report's data pipeline over a dataset: moving the pipeline moves the dataset itself, so
// the dataset's after-scroll handlers (the per-servant refresh of the registration sheet, for
// one) have run before the engine lays out the band of that row.
class DatasetPipeline : public engine::Pipeline {
public:
    explicit DatasetPipeline(data::Dataset& dataset) : dataset_(dataset) {}

    void first() override { dataset_.first(); }
    void next() override { dataset_.next(); }
    bool eof() const override { return !dataset_.isOpen() || dataset_.eof(); }
    bool isEmpty() const override { return !dataset_.isOpen() || dataset_.isEmpty(); }
    QVariant value(const QString& field) const override {
        if (!dataset_.isOpen() || dataset_.currentRow() < 0) return {};
        return dataset_.value(field);
    }
    int position() const override { return dataset_.isOpen() ? dataset_.currentRow() : -1; }
    int rowCount() const override { return dataset_.isOpen() ? dataset_.rowCount() : 0; }
    // Moving the dataset runs its after-scroll handlers, so a sheet laid out again shows that
    // servant's lists again.
    bool seek(int row) override {
        if (!dataset_.isOpen() || dataset_.isForwardOnly() || dataset_.isEmpty() || row < 0)
            return false;
        dataset_.moveTo(row);
        return dataset_.currentRow() == row;
    }
    void countRows() override {
        if (dataset_.isOpen()) dataset_.countRows();
    }
    void stopReading() override {
        if (dataset_.isOpen()) dataset_.stopReading();
    }

    data::Dataset& dataset() const { return dataset_; }

private:
    data::Dataset& dataset_;
};

}  // namespace koru::reports
