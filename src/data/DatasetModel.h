#pragma once

#include <QAbstractTableModel>
#include <QStringList>

class QAbstractItemView;

namespace koru::data {

class Dataset;

// The rows of a dataset for list views and grids: one column per named field, the fields'
// display texts. Follows the dataset as it opens and closes.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DatasetModel(Dataset& dataset, QStringList fields, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    Dataset& dataset() const { return dataset_; }

private:
    Dataset& dataset_;
    QStringList fields_;
};

// Keeps the view's current row and the dataset's current row in step, both ways: moving the
// highlight moves the dataset (seen by every other view of it), and moving the dataset moves
// the highlight. The view must show a DatasetModel of that dataset.
void bindCurrentRow(QAbstractItemView* view, Dataset& dataset);

}  // namespace koru::data
