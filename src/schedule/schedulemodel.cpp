/*
 * Serves the schedule's rows to a Qt table view, writing each cell's text only when the view asks
 * to display it. The row count is the one taken at the last Reload, so Reload has to follow a
 * change in the rows before the view reads them. Cells come from rows_ and its writer, headings
 * from a fixed table.
 */
#include "schedule/schedulemodel.h"

#include <array>
#include <string>

namespace calverdon {

ScheduleModel::ScheduleModel(const ScheduleRows& rows, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(rows)
{
}

void ScheduleModel::Reload()
{
    // count_ changes between the two calls so that attached views drop their old indexes and ask
    // for the counts again.
    beginResetModel();
    count_ = static_cast<int>(rows_.size()); // at most kMaxScheduleRows
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : count_;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kScheduleColumns;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count_)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // The text is made now, in a buffer on the stack when the locale's texts fit one.
        const auto row = static_cast<std::size_t>(index.row());
        const NumberWriter& writer = rows_.Writer();
        std::array<char, 1024> small;
        std::string large;
        char* text = small.data();
        // A Room() of 1024 still uses the stack array; 1025 moves to the heap. The string is
        // declared outside this block because text points into it until the QString is made.
        if (writer.Room() > small.size()) {
            large.resize(writer.Room());
            text = large.data();
        }
        const char* const end = rows_.PutCell(text, row, index.column());
        const auto size = static_cast<qsizetype>(end - text);
        // For ASCII both conversions give the same text; Latin-1 only widens each byte.
        return writer.Ascii() ? QString::fromLatin1(text, size) : QString::fromUtf8(text, size);
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kScheduleColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: {
        // The heading's two lines are separated by CR; the view breaks lines at LF.
        QString heading = QString::fromLatin1(kScheduleHeadings[static_cast<std::size_t>(section)].data(),
                                              static_cast<qsizetype>(kScheduleHeadings[static_cast<std::size_t>(section)].size()));
        heading.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return heading;
    }
    case Qt::TextAlignmentRole:
        return static_cast<int>(Qt::AlignCenter);
    default:
        return {};
    }
}

} // namespace calverdon
