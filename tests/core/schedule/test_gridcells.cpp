// The Detail window's two grids, the schedule's periods and its yearly totals, as a view sees
// them through GridCells: every cell's text fits the room the grid gives for it, is whole
// UTF-8, and is ASCII wherever the grid says a view may take it without decoding.

#include "core/schedule/gridcells.h"
#include "core/schedule/schedule.h"
#include "core/schedule/yearlytotals.h"

#include <QTest>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace calverdon;

namespace {

// What a view relies on, for every cell of `grid`.
void CheckCells(const GridCells& grid, std::span<const std::string_view> headings)
{
    QCOMPARE(grid.ColumnCount(), static_cast<int>(headings.size()));
    for (int column = 0; column < grid.ColumnCount(); ++column) {
        QCOMPARE(grid.Heading(column), headings[static_cast<std::size_t>(column)]);
        QCOMPARE(grid.Alignment(column), CellAlignment::Right);
    }
    // Exactly the room given, so that a text longer than it is a fault the sanitizers see.
    std::vector<char> room(grid.CellRoom());
    for (std::size_t row = 0; row < grid.RowCount(); ++row)
        for (int column = 0; column < grid.ColumnCount(); ++column) {
            char* const end = grid.PutCell(room.data(), row, column);
            QVERIFY(end > room.data() && end <= room.data() + room.size());
            const std::string text(room.data(), end);
            QCOMPARE(grid.CellText(row, column), text);
            QCOMPARE(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdString(), text);
            if (grid.AsciiColumn(column))
                QVERIFY2(std::all_of(text.begin(), text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; }),
                         text.c_str());
        }
}

} // namespace

class TestGridCells : public QObject {
    Q_OBJECT
private slots:
    void every_cell_fits_its_room_and_its_column_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<double>("pv");
        QTest::addColumn<double>("pmt");
        // The periods' dash is the yearly grid's only text beyond ASCII here.
        QTest::newRow("comma and point") << ","
                                         << "." << 2500000.0 << -15000.0;
        // Amounts of 300 digits, a separator in every three: the longest texts a cell holds.
        QTest::newRow("the longest amounts, three-byte group separator") << "\u202f"
                                                                         << "," << -9.9e299 << 1e298;
    }
    void every_cell_fits_its_room_and_its_column()
    {
        QFETCH(QString, group);
        QFETCH(QString, decimal);
        QFETCH(double, pv);
        QFETCH(double, pmt);
        ScheduleTerms terms;
        terms.PV = pv;
        terms.PMT = pmt;
        terms.InterestRate = 5;
        terms.Peryr = 12;
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, 24, NumberLocale{group.toStdString(), decimal.toStdString()}, rows));
        const ScheduleYears totals(rows, terms.Peryr);
        QCOMPARE(rows.RowCount(), std::size_t(24));
        QCOMPARE(totals.RowCount(), std::size_t(2));

        CheckCells(rows, kScheduleHeadings);
        CheckCells(totals, kYearlyHeadings);
    }
};

QTEST_GUILESS_MAIN(TestGridCells)
#include "test_gridcells.moc"
