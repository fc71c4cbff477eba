#include "ui/detail/schedulemodel.h"

#include <array>
#include <string>
#include <string_view>

namespace calverdon {

ScheduleModel::ScheduleModel(const ScheduleRows& rows, QObject* parent)
    : QAbstractTableModel(parent)
    , rows_(&rows)
{
}

ScheduleModel::ScheduleModel(const ScheduleYears& years, QObject* parent)
    : QAbstractTableModel(parent)
    , years_(&years)
{
}

void ScheduleModel::Reload()
{
    beginResetModel();
    count_ = static_cast<int>(rows_ != nullptr ? rows_->size() : years_->size()); // at most kMaxScheduleRows
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const
{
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
        const NumberWriter& writer = rows_ != nullptr ? rows_->Writer() : years_->Writer();
        const std::size_t room = rows_ != nullptr ? writer.Room() : years_->Room();
        std::array<char, 1024> small;
        std::string large;
        char* text = small.data();
        if (room > small.size()) {
            large.resize(room);
            text = large.data();
        }
        const char* const end = rows_ != nullptr ? rows_->PutCell(text, row, index.column())
                                                 : years_->PutCell(text, row, index.column());
        const auto size = static_cast<qsizetype>(end - text);
        // The periods of a year are joined by a dash that is not ASCII.
        const bool ascii = writer.Ascii() && (rows_ != nullptr || index.column() != 1);
        return ascii ? QString::fromLatin1(text, size) : QString::fromUtf8(text, size);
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
        const auto& headings = rows_ != nullptr ? kScheduleHeadings : kYearlyHeadings;
        const std::string_view text = headings[static_cast<std::size_t>(section)];
        QString heading = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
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
