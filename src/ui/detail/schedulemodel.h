#pragma once
// The Detail grid's model: makes the cell texts from the schedule's rows, or from its yearly
// totals, as the view asks for them, so that a long schedule costs no object and no text per
// cell.

#include "core/schedule/schedule.h"
#include "core/schedule/yearlytotals.h"

#include <QAbstractTableModel>

namespace calverdon {

class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // One row per period.
    ScheduleModel(const ScheduleRows& rows, QObject* parent);
    // One row per year.
    ScheduleModel(const ScheduleYears& years, QObject* parent);

    // Shows the rows as they are now (the count is taken here, so rows may be added
    // meanwhile without the view seeing them).
    void Reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // Exactly one of the two is set.
    const ScheduleRows* rows_ = nullptr;
    const ScheduleYears* years_ = nullptr;
    int count_ = 0;
};

} // namespace calverdon
