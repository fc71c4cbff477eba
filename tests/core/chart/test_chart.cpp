// The balance chart's arithmetic: round ticks, the value range, where periods and values fall
// in the plot, the reduction to pixel columns against a brute-force minimum and maximum, and
// the chart's words.

#include "core/chart/chartdecimation.h"
#include "core/chart/chartscale.h"
#include "core/chart/charttexts.h"
#include "core/chart/chartticks.h"

#include <QTest>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <map>

using namespace calverdon;

namespace {

using Values = QList<double>;

// QTest compares two QLists element by element and names the first index that differs, so the
// computed vectors are copied into the list type of the data columns.
Values ToList(const std::vector<double>& values)
{
    return Values(values.begin(), values.end());
}

// Builds the schedule the chart reads. `rate` is in percent a year: 6 with 12 periods a year makes
// 0.5 % a period, so 10,000 earns 50.00 in the first one.
ScheduleRows Rows(double pv, double pmt, double rate, double peryr, long long periods)
{
    // The 0 and the false are the same for each schedule here: payments fall at the end of a
    // period, and the order of the arguments differs from that of Rows.
    ScheduleTerms terms = ReadBackTerms(pv, 0, pmt, static_cast<double>(periods), peryr, rate, false, NumberLocale{});
    ScheduleRows rows;
    BuildScheduleRows(terms, periods, NumberLocale{}, rows);
    return rows;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data runs first and fills the table
// whose rows the slot of the same name then fetches by column name and exact type.
class TestChart : public QObject {
    Q_OBJECT
private slots:
    void round_ticks_data()
    {
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<int>("maxTicks");
        QTest::addColumn<double>("minStep");
        QTest::addColumn<Values>("ticks");
        // Steps of 1,000 would give ten ticks (0 to 9,000), more than the six allowed; 2,000 gives
        // five. No tick lies below 0, because -2,000 is outside the range.
        QTest::newRow("loan balance: steps of 2,000")
            << -451.0 << 9473.0 << 6 << 0.01 << Values{0, 2000, 4000, 6000, 8000};
        // The limit is inclusive: the ten ticks from 0 to 9,000 use up all ten allowed.
        QTest::newRow("room for more ticks: steps of 1,000")
            << -451.0 << 9473.0 << 10 << 0.01 << Values{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000};
        QTest::newRow("a step of 5 x 10^k") << 0.0 << 230.0 << 5 << 0.01 << Values{0, 50, 100, 150, 200};
        // Ticks are multiples of the step, not offsets from the low end, so zero is among them:
        // -1,000 is the first multiple of 1,000 at or above -1,234.
        QTest::newRow("either side of zero")
            << -1234.0 << 5678.0 << 8 << 0.01 << Values{-1000, 0, 1000, 2000, 3000, 4000, 5000};
        // Adding or multiplying the double 0.1 up to three steps gives 0.30000000000000004, which
        // is past the bound and not equal to 0.3; the last tick must neither be lost nor be that
        // number.
        QTest::newRow("tenths are the decimals, the bound itself a tick")
            << 0.0 << 0.3 << 4 << 0.01 << Values{0, 0.1, 0.2, 0.3};
        // By count alone a step of 0.005 would do, with five ticks of the ten allowed; minStep
        // holds it at 0.01.
        QTest::newRow("cents are the least step on the value axis")
            << -0.001 << 0.021 << 10 << 0.01 << Values{0, 0.01, 0.02};
        QTest::newRow("whole periods are the least step on the time axis")
            << 0.0 << 3.0 << 10 << 1.0 << Values{0, 1, 2, 3};
        QTest::newRow("fewer than two ticks asked for counts as two") << 0.0 << 10.0 << 0 << 1.0 << Values{0, 10};
        QTest::newRow("a million periods")
            << 0.0 << 1e6 << 6 << 1.0 << Values{0, 200000, 400000, 600000, 800000, 1000000};
        // The width of this range, 2.2e308, is more than a double can hold, so hi - lo is
        // infinite. The ticks must come out finite all the same.
        QTest::newRow("the largest amounts")
            << -1.1e308 << 1.1e308 << 5 << 0.01 << Values{-1e308, -5e307, 0, 5e307, 1e308};
        // 5 is itself a multiple of a round step, yet a range without width gives an empty list.
        QTest::newRow("an empty range has none") << 5.0 << 5.0 << 5 << 0.01 << Values{};
    }
    void round_ticks()
    {
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(int, maxTicks);
        QFETCH(double, minStep);
        QFETCH(Values, ticks);
        // Compared exactly: 0.3 must be the double of "0.3".
        QCOMPARE(ToList(ChooseTicks(lo, hi, maxTicks, minStep).values), ticks);
    }

    void time_axis_data()
    {
        QTest::addColumn<long long>("periods");
        QTest::addColumn<double>("peryr");
        QTest::addColumn<bool>("years");
        QTest::addColumn<Values>("ticks");
        QTest::addColumn<Values>("positions"); // in periods
        QTest::newRow("ten months: in periods")
            << 10LL << 12.0 << false << Values{0, 2, 4, 6, 8, 10} << Values{0, 2, 4, 6, 8, 10};
        // The change to years comes after two years, not at them: 24 / 12 is exactly 2 and stays
        // in periods, while 25 periods in the next row change over.
        QTest::newRow("two years exactly: still in periods")
            << 24LL << 12.0 << false << Values{0, 5, 10, 15, 20} << Values{0, 5, 10, 15, 20};
        QTest::newRow("more than two years: in years") << 25LL << 12.0 << true << Values{0, 1, 2} << Values{0, 12, 24};
        // Thirty years in steps of 5 make seven ticks, just the limit that time_axis passes. Each
        // position is the year times the periods a year: 5 x 12 = 60.
        QTest::newRow("a 30-year mortgage")
            << 360LL << 12.0 << true << Values{0, 5, 10, 15, 20, 25, 30} << Values{0, 60, 120, 180, 240, 300, 360};
        // A year's end may fall between two periods: year 1 is at 12.5. The positions are
        // therefore doubles, and 61 / 12.5 = 4.88 years leave 4 as the last tick.
        QTest::newRow("12.5 periods a year")
            << 61LL << 12.5 << true << Values{0, 1, 2, 3, 4} << Values{0, 12.5, 25, 37.5, 50};
        QTest::newRow("no periods, no ticks") << 0LL << 12.0 << false << Values{} << Values{};
    }
    void time_axis()
    {
        QFETCH(long long, periods);
        QFETCH(double, peryr);
        QFETCH(bool, years);
        QFETCH(Values, ticks);
        QFETCH(Values, positions);
        const TimeTicks time = ChooseTimeTicks(periods, peryr, 7);
        QCOMPARE(time.years, years);
        QCOMPARE(ToList(time.values), ticks);
        QCOMPARE(ToList(time.periods), positions);
    }

    void value_range_data()
    {
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("most");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        // The range is first stretched to take in zero, then widened at both ends by a twentieth
        // of its length: 0 to 200 gives a margin of 10.
        QTest::newRow("positive values reach down to zero") << 100.0 << 200.0 << -10.0 << 210.0;
        QTest::newRow("negative values reach up to zero") << -200.0 << -100.0 << -210.0 << 10.0;
        QTest::newRow("values either side of zero") << -100.0 << 300.0 << -120.0 << 320.0;
        // With no length there is no margin to take a share of, so the range becomes one unit
        // either way and a position in it can still be worked out by division.
        QTest::newRow("all zero") << 0.0 << 0.0 << -1.0 << 1.0;
        // The length, 2e308, overflows a double, though its twentieth, 1e307, does not; the margin
        // has to be found without forming the length.
        QTest::newRow("the largest amounts stay finite") << -1e308 << 1e308 << -1.1e308 << 1.1e308;
        // No margin can pass the largest double: the range ends there.
        QTest::newRow("amounts near the largest double")
            << -1.75e308 << 1.75e308 << -std::numeric_limits<double>::max() << std::numeric_limits<double>::max();
    }
    void value_range()
    {
        QFETCH(double, least);
        QFETCH(double, most);
        QFETCH(double, lo);
        QFETCH(double, hi);
        const AxisRange range = ValueAxisRange(least, most);
        // QCOMPARE lets two doubles differ by a tiny relative amount, so rounding in the margin
        // does not fail the test.
        QCOMPARE(range.lo, lo);
        QCOMPARE(range.hi, hi);
    }

    void plot_positions()
    {
        // A plot 101 pixels wide from x = 10 for 10 periods: period j at 10 + 10 j; 51 pixels
        // high from y = 5 for values from -100 to 400.
        const ChartScale scale(10, 5, 101, 51, 10, {-100, 400});
        QCOMPARE(scale.X(0), 10);
        QCOMPARE(scale.X(1), 20);
        QCOMPARE(scale.X(10), 110);
        // A fraction of a period has a place too, as the year ticks need when a year is not a
        // whole number of periods: 10 + 2.5 x 10 = 35.
        QCOMPARE(scale.XAt(2.5), 35);
        QCOMPARE(scale.Y(400), 5);
        // Pixels count downward from the highest value: (400 - 0) / 500 of the 50 pixel steps is
        // 40.
        QCOMPARE(scale.Y(0), 5 + 40);
        QCOMPARE(scale.Y(-100), 55);
        QCOMPARE(scale.Y(1e308), 5 - 50); // far above: no further than a plot's height
        // A value that is not a number lands where a far too large one does, so the result is
        // still a bounded pixel.
        QCOMPARE(scale.Y(std::nan("")), 5 - 50);
        // (24 - 10) / 10 = 1.4 rounds to period 1, and 26 gives 1.6, period 2. Results stay within
        // 1 to 10, because the start, 0, is no period with a row.
        QCOMPARE(scale.NearestPeriod(24), 1LL);
        QCOMPARE(scale.NearestPeriod(26), 2LL);
        QCOMPARE(scale.NearestPeriod(0), 1LL); // left of the first period
        QCOMPARE(scale.NearestPeriod(500), 10LL);

        // Many periods to a pixel: the nearest lies in the column under the pointer.
        const ChartScale dense(0, 0, 500, 100, 5000000, {0, 1});
        // About 10,020 periods (5,000,000 / 499) share a pixel here, so the test goes from pixel
        // to period and back and compares pixels, not periods.
        for (const int x : {0, 1, 250, 498, 499})
            QVERIFY(std::abs(dense.X(dense.NearestPeriod(x)) - x) <= (x == 0 ? 1 : 0));
    }

    void columns_of_periods_data()
    {
        QTest::addColumn<long long>("period");
        QTest::addColumn<long long>("periods");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::newRow("the start is the left edge") << 0LL << 10LL << 11 << 0;
        QTest::newRow("the last period is the right edge") << 10LL << 10LL << 11 << 10;
        // The column is period x (width - 1) / periods, rounded: 1 x 1 / 2 = 0.5 goes up to 1, and
        // 2 x 1 / 5 = 0.4 in the next row goes down to 0.
        QTest::newRow("a half rounds up") << 1LL << 2LL << 2 << 1;
        QTest::newRow("just below a half rounds down") << 2LL << 5LL << 2 << 0;
        QTest::newRow("one column holds everything") << 7LL << 10LL << 1 << 0;
        QTest::newRow("5,000,000 periods in 1,000 columns") << 2500LL << 5000000LL << 1000 << 0;
        // 2503 x 999 / 5,000,000 is 0.5001 and rounds to 1; 2502 would give 0.4999. This is the
        // first period of column 1.
        QTest::newRow("5,000,000 periods in 1,000 columns, the next") << 2503LL << 5000000LL << 1000 << 1;
    }
    void columns_of_periods()
    {
        QFETCH(long long, period);
        QFETCH(long long, periods);
        QFETCH(int, width);
        QFETCH(int, column);
        QCOMPARE(ColumnOfPeriod(period, periods, width), column);
        // The column's periods end where the next column's begin.
        const long long after = FirstPeriodAfterColumn(column, periods, width);
        if (period >= 1)
            QVERIFY(after > period);
        // After the last column there may be no further period, so `after` can lie past `periods`
        // and then has no column to check.
        if (after <= periods)
            QVERIFY(ColumnOfPeriod(after, periods, width) > column);
        // after - 1 is the last period of the column. It is 0 where column 0 holds just the start,
        // as with 10 periods in 11 columns, and 0 is not a period of the schedule.
        if (after - 1 >= 1 && after - 1 <= periods)
            QCOMPARE(ColumnOfPeriod(after - 1, periods, width), column);
    }

    void decimation_matches_brute_force_data()
    {
        QTest::addColumn<long long>("periods");
        QTest::addColumn<int>("width");
        QTest::newRow("one period") << 1LL << 500;
        QTest::newRow("fewer periods than pixels") << 37LL << 500;
        // Even here not each period has its own column: 250 and 251 both round to column 250, and
        // column 0 stays empty.
        QTest::newRow("as many as pixels") << 500LL << 500;
        QTest::newRow("a few periods a pixel") << 1234LL << 500;
        QTest::newRow("thousands a pixel") << 1000000LL << 333;
        QTest::newRow("one pixel column") << 1000LL << 1;
        // The columns meet in the middle: 500 / 1001 rounds to 0 and 501 / 1001 to 1.
        QTest::newRow("two pixel columns") << 1001LL << 2;
    }
    void decimation_matches_brute_force()
    {
        QFETCH(long long, periods);
        QFETCH(int, width);
        // A loan whose balance crosses zero and whose total interest turns from rising to falling.
        const ScheduleRows rows = Rows(100000, -1200, 0.01, 12, periods);

        struct Extent {
            SeriesSpan balance;
            SeriesSpan interest;
        };
        // Ordered by column and holding just the columns that have a period, which is the order
        // and the selection DecimateSchedule is held to below.
        std::map<int, Extent> expected;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            // Row 0 is period 1.
            const int column = ColumnOfPeriod(static_cast<long long>(index) + 1, periods, width);
            const double b = rows.EndBalance(index);
            const double t = rows.Amounts(index).TotalInterest;
            // The first row of a column starts its span with all four amounts. Later rows find the
            // entry there and leave it as it is, and the lines below then extend it.
            auto [at, fresh] = expected.try_emplace(column, Extent{{b, b, b, b}, {t, t, t, t}});
            Extent& e = at->second;
            e.balance = {e.balance.first, b, std::min(e.balance.least, b), std::max(e.balance.most, b)};
            e.interest = {e.interest.first, t, std::min(e.interest.least, t), std::max(e.interest.most, t)};
        }

        const std::vector<ChartColumn> columns = DecimateSchedule(rows, width);
        // Equal sizes are needed before the loop, which moves `e` along with the columns and would
        // otherwise run past the end of the map.
        QCOMPARE(columns.size(), expected.size());
        auto e = expected.begin();
        for (const ChartColumn& column : columns) {
            QCOMPARE(column.column, e->first);
            const std::array<std::pair<SeriesSpan, SeriesSpan>, 2> series = {
                std::pair{column.balance, e->second.balance}, std::pair{column.interest, e->second.interest}};
            for (const auto& [got, want] : series) {
                // Bit for bit: the very amounts of the rows.
                QCOMPARE(std::bit_cast<quint64>(got.first), std::bit_cast<quint64>(want.first));
                QCOMPARE(std::bit_cast<quint64>(got.last), std::bit_cast<quint64>(want.last));
                QCOMPARE(std::bit_cast<quint64>(got.least), std::bit_cast<quint64>(want.least));
                QCOMPARE(std::bit_cast<quint64>(got.most), std::bit_cast<quint64>(want.most));
            }
            ++e;
        }
    }

    void words_for_a_screen_reader_data()
    {
        QTest::addColumn<double>("pv");
        QTest::addColumn<double>("pmt");
        QTest::addColumn<long long>("periods");
        QTest::addColumn<QString>("description");
        // 10,000 + 50 - 1,027.71 = 9,022.29. The rounded payment overpays by 0.04 in the end,
        // which gives the interest: 10 x 1,027.71 - 10,000 - 0.04 = 277.06.
        QTest::newRow("the typical loan")
            << 10000.0 << -1027.71 << 10LL
            << "The balance falls from 9,022.29 after period 1 to -0.04 after period 10. The total interest is 277.06.";
        // The first deposit comes at the end of period 1 and has earned nothing yet, hence 100.00.
        // The interest is the last balance less 1,200 deposits of 100.
        QTest::newRow("a savings plan")
            << 0.0 << 100.0 << 1200LL
            << "The balance rises from 100.00 after period 1 to 7,928,846.37 after period 1,200. The total interest "
               "is 7,808,846.37.";
        // With one period there is no first and last to compare, so the sentence neither rises nor
        // falls.
        QTest::newRow("one period") << 10000.0 << 0.0 << 1LL
                                    << "The balance is 10,050.00 after period 1. The total interest is 50.00.";
        QTest::newRow("nothing to earn interest on")
            << 0.0 << 0.0 << 5LL << "The balance stays at 0.00 from period 1 to period 5. The total interest is 0.00.";
        QTest::newRow("no periods") << 10000.0 << -1027.71 << 0LL << "The schedule has no periods.";
    }
    void words_for_a_screen_reader()
    {
        QFETCH(double, pv);
        QFETCH(double, pmt);
        QFETCH(long long, periods);
        QFETCH(QString, description);
        QCOMPARE(QString::fromStdString(ChartDescription(Rows(pv, pmt, 6, 12, periods))), description);
    }

    void read_out_of_a_period()
    {
        const ScheduleRows rows = Rows(10000, -1027.71, 6, 12, 10);
        // The period is counted from 1, so 10 asks for the last of the ten rows.
        const std::array<std::string, 3> last = ChartReadout(rows, 10);
        QCOMPARE(QString::fromStdString(last[0] + "|" + last[1] + "|" + last[2]),
                 QString("Period 10|Balance -0.04|Total Interest 277.06"));
    }
};

// Runs with a QCoreApplication and no window system: the chart's arithmetic and words need no GUI.
QTEST_GUILESS_MAIN(TestChart)
#include "test_chart.moc"
