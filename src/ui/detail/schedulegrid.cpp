/*
 * Gives a table view the place, selection rules and section sizes of a Detail grid, and later
 * adjusts single columns of it. SetUpScheduleGrid attaches the model before it sizes columns,
 * because a header has sections only once its view has a model. The two functions after it resize
 * those sections, so they work on a grid that has been through it.
 */
#include "ui/detail/schedulegrid.h"

#include "core/schedule/schedule.h"
#include "ui/detail/schedulemodel.h"
#include "ui/kit/placement.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace calverdon {

void SetUpScheduleGrid(QTableView* grid, const char* name, const char* accessibleName, ScheduleModel* model)
{
    grid->setObjectName(QString::fromLatin1(name));
    grid->setAccessibleName(QString::fromLatin1(accessibleName));
    grid->setGeometry(TwipsRect(kGridLeftTwips, kGridTopTwips, kGridWidthTwips, kGridHeightTwips));
    grid->setModel(model);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    grid->setTabKeyNavigation(false); // Tab goes on to the next control; arrows move among cells
    // Rows are selected whole, by click, Shift+click, Ctrl+click and Ctrl+A, for Copy.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // Rows keep one fixed height so that a view of millions of rows measures none of them.
    const int rowHeight = grid->fontMetrics().height() + 6;
    QHeaderView* rowsHeader = grid->verticalHeader();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    // The style's own minimum could be larger than the row height chosen here.
    rowsHeader->setMinimumSectionSize(1);
    rowsHeader->setDefaultSectionSize(rowHeight);
    rowsHeader->hide();

    QHeaderView* heading = grid->horizontalHeader();
    // Leaves room for the two lines into which the model breaks a heading.
    heading->setFixedHeight(2 * rowHeight);
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    // resizeSection raises a smaller width to the minimum, so the minimum is lowered before the
    // widths are set.
    heading->setMinimumSectionSize(1);
    heading->setSectionResizeMode(QHeaderView::Interactive);
    heading->resizeSection(0, Px(kPeriodColumnTwips));
    for (int column = 1; column < kScheduleColumns; ++column)
        heading->resizeSection(column, Px(kAmountColumnTwips));
}

void FitColumnToLastRow(QTableView* grid, int column, int twips)
{
    // One cell is measured however long the schedule is, which serves only a column whose last row
    // is its widest. With no rows the width is just Px(twips).
    const int rows = grid->model()->rowCount();
    int width = Px(twips);
    if (rows > 0)
        width = std::max(width, grid->sizeHintForIndex(grid->model()->index(rows - 1, column)).width());
    grid->horizontalHeader()->resizeSection(column, width);
}

void WidenLastColumn(QTableView* grid, int pixels)
{
    QHeaderView* heading = grid->horizontalHeader();
    const int last = heading->count() - 1;
    // Narrowing stops at the minimum section size: with a minimum of 1, a column of 100 pixels
    // given -150 ends at 1, not at -50.
    if (last >= 0 && pixels != 0)
        heading->resizeSection(last, std::max(heading->sectionSize(last) + pixels, heading->minimumSectionSize()));
}

} // namespace calverdon
