/*
 * Makes a cell's text as a string: room for the longest, cut where PutCell ended.
 */
#include "core/schedule/gridcells.h"

namespace calverdon {

std::string GridCells::CellText(std::size_t row, int column) const
{
    std::string text(CellRoom(), '\0');
    text.resize(static_cast<std::size_t>(PutCell(text.data(), row, column) - text.data()));
    return text;
}

} // namespace calverdon
