#pragma once
// The Detail grids' model: gives a grid's cells (the schedule's periods or its yearly totals)
// to the view as it asks for them, so that a long schedule costs no object and no text per
// cell.

#include "core/schedule/gridcells.h"

#include <QAbstractTableModel>

namespace calverdon {

class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `cells` must outlive the model.
    ScheduleModel(const GridCells& cells, QObject* parent);

    // Shows the rows as they are now (the count is taken here, so rows may be added
    // meanwhile without the view seeing them).
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const GridCells& cells_;
    int count_ = 0;
};

} // namespace calverdon
