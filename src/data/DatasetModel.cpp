/*
 * Shows a dataset's rows as a Qt table model and keeps a view's highlighted row in step with the
 * dataset's current row. The model resets whenever the dataset opens or closes. Each cell is read
 * by row index through the dataset's value(row, name) and turned into display text. bindCurrentRow
 * wires both directions: the dataset's afterScroll and afterOpen move the view's selection, and
 * the view's currentRowChanged calls moveTo on the dataset.
 */
#include "DatasetModel.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPointer>

#include "Dataset.h"

namespace koru::data {

DatasetModel::DatasetModel(Dataset& dataset, QStringList fields, QObject* parent)
    : QAbstractTableModel(parent), dataset_(dataset), fields_(std::move(fields)) {
    // A full reset on open and close makes views fetch the row count and every cell again, which
    // afterScroll alone would not.
    connect(&dataset_, &Dataset::afterOpen, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&dataset_, &Dataset::afterClose, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : dataset_.rowCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QString& field = fields_[index.column()];
    // A field the dataset lacks, as when it is closed, gives an empty cell instead of the error
    // value() throws.
    if (!dataset_.hasField(field)) return {};
    return displayText(dataset_.value(index.row(), field));
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal && section < fields_.size())
        return fields_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void bindCurrentRow(QAbstractItemView* view, Dataset& dataset) {
    // The guard lets showCurrent return quietly once the view is gone.
    QPointer<QAbstractItemView> guarded(view);
    auto showCurrent = [guarded, &dataset] {
        if (!guarded || !guarded->model()) return;
        const int row = dataset.currentRow();
        QItemSelectionModel* selection = guarded->selectionModel();
        const QModelIndex target = guarded->model()->index(row, 0);
        // Leaving an already current row alone keeps currentRowChanged from firing back into
        // moveTo; row -1, closed or empty, clears the highlight.
        if (selection->currentIndex().row() == row && target.isValid()) return;
        if (target.isValid())
            selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
        else
            selection->clearCurrentIndex();
    };
    QObject::connect(&dataset, &Dataset::afterScroll, view, showCurrent);
    QObject::connect(&dataset, &Dataset::afterOpen, view, showCurrent);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [&dataset](const QModelIndex& current) {
                         // Skipping the dataset's own row stops the echo of a move the dataset
                         // itself made.
                         if (current.isValid() && current.row() != dataset.currentRow())
                             dataset.moveTo(current.row());
                     });
    // Called once now, so a dataset that is already open starts highlighted.
    showCurrent();
}

}  // namespace koru::data
