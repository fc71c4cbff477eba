#pragma once
// The cells of a grid of the Detail window as texts: its rows and columns, the text of each
// cell made when it is asked for, the columns' headings and where a cell's text lies. The
// schedule's periods and its yearly totals are two such grids; a view of either shows them
// the same way, and a long grid costs no text until a cell is shown.

#include <cstddef>
#include <string>
#include <string_view>

namespace calverdon {

// Where the text of a cell lies across it; each line is centred top to bottom.
enum class CellAlignment { Left, Center, Right };

class GridCells {
public:
    virtual ~GridCells() = default;

    virtual std::size_t RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // The heading of `column` in two lines, separated by CR.
    virtual std::string_view Heading(int column) const = 0;
    virtual CellAlignment Alignment(int column) const = 0;

    // Bytes the text of any cell takes at most.
    virtual std::size_t CellRoom() const = 0;
    // Writes the UTF-8 text of the cell at `row` and `column` at `out`, which has CellRoom()
    // bytes; returns its end.
    virtual char* PutCell(char* out, std::size_t row, int column) const = 0;
    // True when every text of `column` is ASCII, one byte a character, so that a view may
    // take it without decoding.
    virtual bool AsciiColumn(int column) const = 0;

    std::string CellText(std::size_t row, int column) const;

protected:
    // Copied only as the grid they belong to, never as the bare interface.
    GridCells() = default;
    GridCells(const GridCells&) = default;
    GridCells& operator=(const GridCells&) = default;
};

} // namespace calverdon
