#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace koru::engine {

// The rows a report traverses. The engine calls first(), then next() after each row, and
// lays out a band for the row the pipeline stands on; an adapter over a dataset moves the
// dataset itself, so whatever the dataset does after a move has happened before the band
// of that row is laid out.
class Pipeline {
public:
    virtual ~Pipeline() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    // True past the last row, and at once for a pipeline without rows.
    virtual bool eof() const = 0;
    virtual bool isEmpty() const = 0;
    // Value of a field of the current row, the field named without regard to case; a null
    // QVariant for SQL NULL.
    virtual QVariant value(const QString& field) const = 0;

    // Index of the current row from the first, counted as the pipeline moves; -1 before
    // first() and when the pipeline cannot tell.
    virtual int position() const { return -1; }
    // How many rows there are, or -1 when that is known only at the end (a forward-only
    // result read as it goes).
    virtual int rowCount() const { return -1; }
    // Makes row `row` current, as a move does, so that a page can be laid out again from the
    // rows it started at. False for a pipeline that only moves forward.
    virtual bool seek(int row) {
        static_cast<void>(row);
        return false;
    }
    // Learns how many rows there are where that costs a statement of its own; what the
    // preview calls once page 1 shows, for its progress line.
    virtual void countRows() {}
    // No row beyond those already reached will be asked for: whatever reads ahead (a server
    // cursor) is let go. The rows reached stay, and are all the pipeline then has.
    virtual void stopReading() {}
};

// Rows held in memory, for tests and benchmarks. Field names are matched without regard
// to case; a field a row lacks reads as null. `afterScroll`, when set, runs after every
// move, as a dataset's notification does.
class VectorPipeline : public Pipeline {
public:
    VectorPipeline() = default;
    explicit VectorPipeline(std::vector<QVariantMap> rows);

    void setRows(std::vector<QVariantMap> rows);
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    // Index of the current row, or -1 before first() and past the last row.
    int currentRow() const { return eof() ? -1 : current_; }
    int position() const override { return current_; }
    bool seek(int row) override;

    void first() override;
    void next() override;
    bool eof() const override;
    bool isEmpty() const override { return rows_.empty(); }
    QVariant value(const QString& field) const override;

    std::function<void()> afterScroll;

private:
    std::vector<QVariantMap> rows_;  // keys in lower case
    int current_ = -1;
};

// The text a data box prints for a value: nothing for null, dates in the system's short
// date format, whole numbers without decimals, text as it is.
QString dataText(const QVariant& value);

}  // namespace koru::engine
