// The schedule year by year: which year a period belongs to, the years' periods, and their
// sums checked against sums made directly from the rows.

#include "core/schedule/yearlytotals.h"

#include <QTest>

#include <bit>
#include <map>

using namespace calverdon;

namespace {

// Passes 0 as the second argument of ReadBackTerms. The two argument orders differ: the rate
// stands before the periods here and after peryr there. As these are plain doubles, a swapped pair
// still compiles and shows only as wrong figures.
ScheduleTerms Terms(double pv, double pmt, double rate, double periods, double peryr, bool beginMode)
{
    return ReadBackTerms(pv, 0, pmt, periods, peryr, rate, beginMode, NumberLocale{});
}

// "Year|First–Last|Payments|Interest|Future Value|Total Interest" of one entry, as shown.
QString EntryText(const ScheduleYears& years, std::size_t index)
{
    // The index counts entries from 0 and is not a year number. Column 1 holds the period range
    // and column 5 the Total Interest, so moving a column changes the expected texts below.
    QStringList cells;
    for (int column = 0; column < kScheduleColumns; ++column)
        cells << QString::fromStdString(years.CellText(index, column));
    return cells.join('|');
}

// QCOMPARE on two doubles accepts a small relative difference. Comparing the bit patterns as
// integers demands the identical double and also tells 0.0 from -0.0.
quint64 Bits(double value)
{
    return std::bit_cast<quint64>(value);
}

} // namespace

Q_DECLARE_METATYPE(ScheduleTerms)

class TestYearlyTotals : public QObject {
    Q_OBJECT
private slots:
    void year_of_a_period_data()
    {
        QTest::addColumn<long long>("period");
        QTest::addColumn<double>("peryr");
        QTest::addColumn<long long>("year");
        QTest::newRow("monthly: period 12 ends year 1") << 12LL << 12.0 << 1LL;
        QTest::newRow("monthly: period 13 begins year 2") << 13LL << 12.0 << 2LL;
        QTest::newRow("12.5 a year: period 25 ends year 2") << 25LL << 12.5 << 2LL;
        QTest::newRow("12.5 a year: period 26 begins year 3") << 26LL << 12.5 << 3LL;
        QTest::newRow("2.5 a year: period 5 ends year 2") << 5LL << 2.5 << 2LL;
        // 21 / 1.4 and 69 / 2.3 are a little above 15 and 30 in binary arithmetic.
        QTest::newRow("1.40 a year: period 21 ends year 15") << 21LL << 1.4 << 15LL;
        // 22 / 1.4 is about 15.7, which rounds up to 16. Next to period 21 this shows that
        // ignoring a tiny binary excess must not swallow a real fraction.
        QTest::newRow("1.40 a year: period 22 begins year 16") << 22LL << 1.4 << 16LL;
        QTest::newRow("2.30 a year: period 69 ends year 30") << 69LL << 2.3 << 30LL;
        // 1 / 0.5 = 2: the first period closes at the end of year 2, so year 1 has no period at
        // all.
        QTest::newRow("one period every two years: period 1 ends year 2") << 1LL << 0.5 << 2LL;
        QTest::newRow("yearly: period 7 is year 7") << 7LL << 1.0 << 7LL;
        // The quotient is 5E-294, as good as zero, yet the year must be 1 because years count from
        // 1.
        QTest::newRow("more periods a year than a schedule holds") << 5000000LL << 1E300 << 1LL;
    }
    void year_of_a_period()
    {
        QFETCH(long long, period);
        QFETCH(double, peryr);
        QFETCH(long long, year);
        QCOMPARE(YearOfPeriod(period, peryr), year);
    }

    void years_match_sums_made_from_the_rows_data()
    {
        QTest::addColumn<ScheduleTerms>("terms");
        // The number of entries, which can be lower than the last year number: the final row
        // expects 3 entries ending with year 6.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first"); // the first entry as shown
        QTest::addColumn<QString>("last");
        QTest::newRow("30-year monthly loan")
            << Terms(200000, -1199.10, 6, 360, 12, false) << 30 << "1|1–12|-14,389.20|11,933.19|197,543.99|11,933.19"
            << "30|349–360|-14,389.20|457.00|1.06|231,677.06";
        // 30.5 periods are expected to give 31 rows, split 12 + 12 + 7. The last payments cell is
        // therefore 7 × -350 = -2,450.00.
        QTest::newRow("30.5 periods: a last year of seven")
            << Terms(10000, -350, 6, 30.5, 12, false) << 3 << "1|1–12|-4,200.00|499.33|6,299.33|499.33"
            << "3|25–31|-2,450.00|47.16|-32.42|817.58";
        QTest::newRow("one period a year")
            << Terms(10000, -1000, 5, 5, 1, false) << 5 << "1|1–1|-1,000.00|500.00|9,500.00|500.00"
            << "5|5–5|-1,000.00|392.25|7,237.18|2,237.18";
        // The balance falls below zero within the first year, so the second year's interest is
        // negative: 219.54 - 507.06 gives the closing -287.52.
        QTest::newRow("Begin mode") << Terms(10000, -1000, 6, 24, 12, true) << 2
                                    << "1|1–12|-12,000.00|219.54|-1,780.46|219.54"
                                    << "2|13–24|-12,000.00|-507.06|-14,287.52|-287.52";
        QTest::newRow("savings plan") << Terms(0, 100, 4, 120, 12, false) << 10
                                      << "1|1–12|1,200.00|22.25|1,222.25|22.25"
                                      << "10|109–120|1,200.00|550.83|14,724.98|2,724.98";
        QTest::newRow("shorter than a year")
            << Terms(10000, -1027.71, 6, 10, 12, false) << 1 << "1|1–10|-10,277.10|277.06|-0.04|277.06"
            << "1|1–10|-10,277.10|277.06|-0.04|277.06";
        // 12.5 percent over 12.5 periods is 1 percent a period. The years end at 12.5, 25, 37.5
        // and 50 periods, so the entries are 1–12, 13–25, 26–37 and the remaining 38–40.
        QTest::newRow("12.5 periods a year: years of 12 and 13")
            << Terms(1000, 0, 12.5, 40, 12.5, false) << 4 << "1|1–12|0.00|126.83|1,126.83|126.83"
            << "4|38–40|0.00|43.79|1,488.86|488.86";
        // 10 percent a year is 20 percent a period: 1,000 grows to 1,200, 1,440 and 1,728. Periods
        // 1, 2 and 3 fall in years 2, 4 and 6.
        QTest::newRow("a period every two years: years without one have no entry")
            << Terms(1000, 0, 10, 3, 0.5, false) << 3 << "2|1–1|0.00|200.00|1,200.00|200.00"
            << "6|3–3|0.00|288.00|1,728.00|728.00";
    }
    void years_match_sums_made_from_the_rows()
    {
        QFETCH(ScheduleTerms, terms);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, ScheduleRowCount(terms.Periods), NumberLocale{}, rows));
        const ScheduleYears years(rows, terms.Peryr);
        // Must come before the two text checks: a mismatch ends the test here, so size() - 1
        // cannot wrap around on an empty list.
        QCOMPARE(years.size(), std::size_t(count));
        QCOMPARE(EntryText(years, 0), first);
        QCOMPARE(EntryText(years, years.size() - 1), last);

        // Sums made here from the rows, period by period in order, grouped by each period's year.
        struct Expected {
            double payments = 0.0;
            double interest = 0.0;
            long long first = 0;
            long long last = 0;
        };
        // The map runs through the years in ascending order, the order in which the entries are
        // indexed below. A key appears only once a period falls in that year, so years without
        // periods stay out, as they do in ScheduleYears.
        std::map<long long, Expected> byYear;
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const auto period = static_cast<long long>(index) + 1;
            Expected& year = byYear[YearOfPeriod(period, terms.Peryr)];
            const PeriodAmounts amounts = rows.Amounts(index);
            year.payments += amounts.Payment;
            year.interest += amounts.Interest;
            // Periods count from 1, so 0 marks a year that has no period yet.
            if (year.first == 0)
                year.first = period;
            year.last = period;
        }
        QCOMPARE(byYear.size(), years.size());
        std::size_t index = 0;
        for (const auto& [year, expected] : byYear) {
            const YearTotals totals = years.Totals(index++);
            QCOMPARE(totals.Year, year);
            QCOMPARE(totals.FirstPeriod, expected.first);
            QCOMPARE(totals.LastPeriod, expected.last);
            // The same doubles, bit for bit: the same amounts added in the same order.
            const PeriodAmounts closing = rows.Amounts(static_cast<std::size_t>(expected.last - 1));
            QCOMPARE(Bits(totals.Payments), Bits(expected.payments));
            QCOMPARE(Bits(totals.Interest), Bits(expected.interest));
            // Future Value and Total Interest are not summed over the year. They are the standing
            // figures of its last period, whose row index is the period number less one.
            QCOMPARE(Bits(totals.FutureValue), Bits(closing.EndBalance));
            QCOMPARE(Bits(totals.TotalInterest), Bits(closing.TotalInterest));
        }
        // The last year closes with the grid's last Total Interest, text for text.
        QCOMPARE(years.CellText(years.size() - 1, 5), rows.CellText(rows.size() - 1, 5));
    }

    void a_schedule_without_periods_has_no_years()
    {
        // 0.4 of a period is expected to give no row. Building the rows still succeeds, and the
        // years made from them must be empty.
        ScheduleTerms terms = Terms(1000, -10, 6, 0.4, 12, false);
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, ScheduleRowCount(terms.Periods), NumberLocale{}, rows));
        QVERIFY(ScheduleYears(rows, terms.Peryr).empty());
    }

    void texts_in_the_rows_locale()
    {
        ScheduleTerms terms = Terms(1000000, -10000, 6, 1200, 12, false);
        ScheduleRows rows;
        // Two-byte separators: the cell's room holds the dash and both period numbers.
        QVERIFY(BuildScheduleRows(terms, 1200, NumberLocale{"\u00a0", ","}, rows));
        const ScheduleYears years(rows, terms.Peryr);
        // Entry 99 is year 100, from 99 × 12 + 1 = 1189 to 1200. In UTF-8 the text takes 15 bytes,
        // 6 for each number and 3 for the dash. The locale was handed to the rows alone, so the
        // years must take it from them.
        QCOMPARE(QString::fromStdString(years.CellText(99, 1)), QString("1\u00a0189–1\u00a0200"));
        QCOMPARE(QString::fromStdString(years.CellText(0, 2)), QString("-120\u00a0000,00"));
    }
};

QTEST_GUILESS_MAIN(TestYearlyTotals)
#include "test_yearlytotals.moc"
