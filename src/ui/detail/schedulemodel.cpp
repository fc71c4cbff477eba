/*
 * Serves grid cells to a Qt view on demand, making a cell's text only when the view asks for it. A
 * new model has no rows until Reload takes the count from the cell source; from then on rowCount
 * and data both hold to that stored count. Columns, alignments and headings are asked of the
 * source at each call.
 */
#include "ui/detail/schedulemodel.h"

#include <array>
#include <string>
#include <string_view>

namespace calverdon {

ScheduleModel::ScheduleModel(const GridCells& cells, QObject* parent)
    : QAbstractTableModel(parent)
    , cells_(cells)
{
}

void ScheduleModel::Reload()
{
    // The count changes between the two reset calls, so the view drops its old indexes and
    // selection before it works with the new rows.
    beginResetModel();
    count_ = static_cast<int>(cells_.RowCount()); // at most kMaxScheduleRows
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : count_;
}

int ScheduleModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : cells_.ColumnCount();
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count_)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        // The text is made now, in a buffer on the stack when the locale's texts fit one.
        const std::size_t room = cells_.CellRoom();
        std::array<char, 1024> small;
        std::string large;
        char* text = small.data();
        // The buffer is chosen by the room asked for, not by the text's final length: 1024 bytes
        // still use the stack, 1025 use the string.
        if (room > small.size()) {
            large.resize(room);
            text = large.data();
        }
        // PutCell returns the end of what it wrote, so the length comes from the pointers and no
        // terminating zero is needed.
        const char* const end = cells_.PutCell(text, static_cast<std::size_t>(index.row()), index.column());
        const auto size = static_cast<qsizetype>(end - text);
        // ASCII reads the same in Latin-1 and UTF-8, so such columns skip the UTF-8 decoding.
        return cells_.AsciiColumn(index.column()) ? QString::fromLatin1(text, size) : QString::fromUtf8(text, size);
    }
    case Qt::TextAlignmentRole:
        switch (cells_.Alignment(index.column())) {
        case CellAlignment::Left:
            return static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);
        case CellAlignment::Center:
            return static_cast<int>(Qt::AlignCenter);
        case CellAlignment::Right:
            return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and sections out of range get the base class's answer, so Heading is asked only
    // for columns that exist.
    if (orientation != Qt::Horizontal || section < 0 || section >= cells_.ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole: {
        // The heading's two lines are separated by CR; the view breaks lines at LF.
        const std::string_view text = cells_.Heading(section);
        QString heading = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
        heading.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return heading;
    }
    case Qt::TextAlignmentRole:
        // Every grid of the window centres its headings over their columns.
        return static_cast<int>(Qt::AlignCenter);
    default:
        return {};
    }
}

} // namespace calverdon
