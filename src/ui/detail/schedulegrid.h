#pragma once
// The look of the Detail window's grids, shared by the period grid and the yearly grid, and
// the places of the views in the window's client area.

#include <QRect>

class QTableView;

namespace calverdon {

class ScheduleModel;

// The client area of the Detail window and where its grid (or the chart) lies in it, in twips.
inline constexpr int kDetailClientWidthTwips = 7965;
inline constexpr int kDetailClientHeightTwips = 4845;
inline constexpr int kGridLeftTwips = 120;
inline constexpr int kGridTopTwips = 720;
inline constexpr int kGridWidthTwips = 7695;
inline constexpr int kGridHeightTwips = 3885;

// Grid columns: the period (or year) column, and five equal columns sharing what is left of
// the grid's width after it and room for the scroll bar.
inline constexpr int kPeriodColumnTwips = 645;
inline constexpr int kAmountColumnTwips = (kGridWidthTwips - kPeriodColumnTwips - 390 + 2) / 5; // 1332, rounded

// A grid of the Detail window at the grid's place: right-aligned cells under one fixed header
// row twice the height of a row, no fixed column, the columns at the widths above.
void SetUpScheduleGrid(QTableView* grid, const char* name, const char* accessibleName, ScheduleModel* model);

// Widens a column when the text of its last row needs it (the widest period numbers); the
// width of `twips` is the least.
void FitColumnToLastRow(QTableView* grid, int column, int twips);

// Gives the grid's last column `pixels` more (fewer, when negative) of width: the room a grid
// gains as its window grows goes to it, and the other columns keep theirs.
void WidenLastColumn(QTableView* grid, int pixels);

} // namespace calverdon
