// Building the schedule: the rows' texts, their count, the progress steps, and the limits.

#include "core/schedule/schedule.h"

#include <QTest>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace calverdon;

namespace {

// The typical loan as the calculator leaves it: the payment unrounded, the rate with the
// scan's accumulated rounding.
ScheduleTerms TypicalLoan(bool beginMode)
{
    // The number of periods, 10, comes before the periods per year, 12; swapped, the call would
    // still compile. The result holds the values as their shown texts read, -1027.71 and 6.0,
    // which rows_of_the_typical_loan checks before it builds.
    return ReadBackTerms(10000, 0, -1027.7057404, 10, 12, 6.0000000000004, beginMode, NumberLocale{});
}

// Periods and BeginMode are not set here: the tests give the row count to the build themselves,
// and a case paid at the beginning sets BeginMode afterwards.
ScheduleTerms Terms(double pv, double pmt, double rate, double peryr)
{
    ScheduleTerms terms;
    terms.PV = pv;
    terms.PMT = pmt;
    terms.InterestRate = rate;
    terms.Peryr = peryr;
    return terms;
}

// Joins the cells with a bar because the amounts themselves hold commas. The index counts from 0,
// so period 1 is index 0.
QString RowText(const ScheduleRows& rows, std::size_t index)
{
    QStringList cells;
    for (const std::string& cell : rows.Texts(index))
        cells << QString::fromStdString(cell);
    return cells.join('|');
}

} // namespace

Q_DECLARE_METATYPE(ScheduleTerms)

class TestSchedule : public QObject {
    Q_OBJECT
private slots:
    void rows_of_the_typical_loan_data()
    {
        QTest::addColumn<bool>("beginMode");
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("row");
        // Interest is 10,000 * 0.005 = 50.00, and the balance ends at 10,000 + 50 - 1,027.71 =
        // 9,022.29.
        QTest::newRow("first period") << false << 1 << "1|10,000.00|-1,027.71|50.00|9,022.29|50.00";
        // The shown figures would give 1,022.55 + 5.11 - 1,027.71 = -0.05. The row says -0.04
        // because balances are carried on unrounded and rounded only as text. Total interest is
        // the end balance less PV and the payments: -0.04 - 10,000 + 10,277.10 = 277.06.
        QTest::newRow("last period carries the payment's rounding")
            << false << 10 << "10|1,022.55|-1,027.71|5.11|-0.04|277.06";
        // The payment comes off first: (10,000 - 1,027.71) * 0.005 = 44.86, which leaves 9,017.15.
        QTest::newRow("Begin mode earns interest after the payment")
            << true << 1 << "1|10,000.00|-1,027.71|44.86|9,017.15|44.86";
    }
    void rows_of_the_typical_loan()
    {
        QFETCH(bool, beginMode);
        QFETCH(int, period);
        QFETCH(QString, row);
        ScheduleTerms terms = TypicalLoan(beginMode);
        QCOMPARE(terms.PMT, -1027.71);
        QCOMPARE(terms.InterestRate, 6.0);

        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, ScheduleRowCount(terms.Periods), NumberLocale{}, rows));
        QCOMPARE(rows.size(), std::size_t{10});
        QCOMPARE(RowText(rows, static_cast<std::size_t>(period - 1)), row);
        // Paid at the beginning, a payment earns one period's interest itself, hence 1 + 0.005.
        QCOMPARE(terms.TimingFactor, beginMode ? 1.005 : 1.0);
    }

    void row_count_and_progress_steps_data()
    {
        QTest::addColumn<double>("periods");
        QTest::addColumn<long long>("rows");
        QTest::addColumn<bool>("progress");
        QTest::addColumn<long long>("step");
        QTest::newRow("1.4 gives one row and no progress window") << 1.4 << 1LL << false << 0LL;
        // A half rounds up, also from an even number: 2.5 below gives 3, where rounding to even
        // would give 2.
        QTest::newRow("1.5 gives two rows") << 1.5 << 2LL << true << 1LL;
        QTest::newRow("2.5 gives three rows, progress every row") << 2.5 << 3LL << true << 1LL;
        // The step is a twentieth of the rows, 360 / 20 = 18, but at least 1, as the cases of 2
        // and 3 rows show.
        QTest::newRow("360 periods, progress every 18 rows") << 360.0 << 360LL << true << 18LL;
        QTest::newRow("0.4 leaves the header alone") << 0.4 << 0LL << false << 0LL;
    }
    void row_count_and_progress_steps()
    {
        QFETCH(double, periods);
        QFETCH(long long, rows);
        QFETCH(bool, progress);
        QFETCH(long long, step);
        QCOMPARE(ScheduleRowCount(periods), rows);
        QCOMPARE(ShowsBuildProgress(rows), progress);
        if (!progress)
            step = 0; // the build then runs without stopping
        else
            QCOMPARE(BuildProgressStep(rows), step);

        ScheduleTerms terms = Terms(1000, -10, 6, 12);
        ScheduleRows built;
        std::vector<long long> steps;
        // The callback gets the number of rows built so far, and returning true lets the build go
        // on.
        QVERIFY(BuildScheduleRows(terms, rows, NumberLocale{}, built, step, [&](long long j) {
            steps.push_back(j);
            return true;
        }));
        QCOMPARE(static_cast<long long>(built.size()), rows);
        std::vector<long long> expected;
        // The test for step > 0 is needed: with a step of 0, j would stay 0 and the loop would not
        // end.
        for (long long j = step; step > 0 && j <= rows; j += step)
            expected.push_back(j);
        QCOMPARE(steps, expected);
    }

    void cancel_stops_the_build_at_its_step()
    {
        ScheduleTerms terms = Terms(1000, -10, 6, 12);
        ScheduleRows rows;
        int calls = 0;
        // The first call, at row 18, returns true and the second, at row 36, false. The build then
        // returns false and leaves the 36 finished rows in place.
        QVERIFY(!BuildScheduleRows(terms, 360, NumberLocale{}, rows, 18, [&](long long) { return ++calls < 2; }));
        QCOMPARE(rows.size(), std::size_t{36});
    }

    void too_many_periods_are_refused_before_building_data()
    {
        QTest::addColumn<double>("periods");
        // Rounds up to 5,000,001, one more than the limit; 5000000.49 below rounds down to the
        // limit and passes.
        QTest::newRow("5,000,001 periods") << 5000000.5;
        // The limit has to be tested on the double, since converting a value that no integer type
        // holds is undefined behaviour.
        QTest::newRow("1E300 periods, no integer holds it") << 1E300;
        // Comparisons with NaN are false, so a plain "greater than the limit" test would let it
        // through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    }
    void too_many_periods_are_refused_before_building()
    {
        QFETCH(double, periods);
        try {
            ScheduleRowCount(periods);
            // Reached only when nothing was thrown. An exception of another type would not be
            // caught here and fails the test too.
            QFAIL("no failure");
        } catch (const std::length_error& failure) {
            QCOMPARE(failure.what(), "A schedule can have at most 5,000,000 periods.");
        }
        QCOMPARE(ScheduleRowCount(5000000.49), 5000000LL);
        QCOMPARE(BuildProgressStep(5000000), 250000LL);
    }

    void amounts_too_large_end_the_build_data()
    {
        QTest::addColumn<ScheduleTerms>("terms");
        QTest::addColumn<long long>("rows");
        QTest::addColumn<QString>("description");
        // The periodic rate is 4, so the balance grows fivefold: 5E307 after period 1, then
        // 2.5E308, beyond the largest double of about 1.8E308.
        QTest::newRow("balance overflows in period 2")
            << Terms(1E307, 0, 400, 1) << 2LL << "The amounts of period 2 are too large to be shown.";
        // 1E308 / 0.01 is infinite, which makes the discount factor 0 and the first end balance 0
        // / 0, not a number. The build stops at period 1 of the 5 asked for.
        QTest::newRow("an infinite periodic rate gives no number")
            << Terms(0, -1, 1E308, 0.01) << 5LL << "The amounts of period 1 are too large to be shown.";
    }
    void amounts_too_large_end_the_build()
    {
        QFETCH(ScheduleTerms, terms);
        QFETCH(long long, rows);
        QFETCH(QString, description);
        ScheduleRows built;
        try {
            BuildScheduleRows(terms, rows, NumberLocale{}, built);
            QFAIL("no failure");
        } catch (const std::overflow_error& failure) {
            QCOMPARE(QString(failure.what()), description);
        }
    }

    void detail_checks_data()
    {
        QTest::addColumn<double>("periods");
        QTest::addColumn<double>("peryr");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("message");
        // The check goes by the shown text: 0.004 is above zero but reads 0.00, so it is refused.
        QTest::newRow("periods shown as 0.00") << 0.004 << 12.0 << 6.0 << "Periods must be greater than zero.";
        QTest::newRow("periods/year shown as 0.00")
            << 10.0 << 0.004 << 6.0 << "Periods/Year must be greater than zero.";
        QTest::newRow("rate shown as 0.000") << 10.0 << 12.0 << 0.00004 << "Interest Rate must be greater than zero.";
        QTest::newRow("periods are checked first") << 0.0 << 0.0 << 0.0 << "Periods must be greater than zero.";
        // Passing here does not promise a row, as 0.4 periods round to none. The rate of 0.0001
        // passes because its fourth decimal is shown. An empty message stands for no refusal.
        QTest::newRow("0.4 periods pass") << 0.4 << 12.0 << 0.0001 << "";
    }
    void detail_checks()
    {
        QFETCH(double, periods);
        QFETCH(double, peryr);
        QFETCH(double, rate);
        QFETCH(QString, message);
        TvmValues values;
        values.Periods = periods;
        values.Peryr = peryr;
        values.InterestRate = rate;
        const std::optional<Message> refused = CheckDetailRequest(values, NumberLocale{});
        QCOMPARE(refused.has_value(), !message.isEmpty());
        if (refused)
            QCOMPARE(*refused, WarningMessage(message.toStdString(), "Error!"));
    }

    void rows_hold_the_amounts_of_the_build_in_order_data()
    {
        QTest::addColumn<ScheduleTerms>("terms");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("german");
        ScheduleTerms begin = Terms(250000, -1499.99, 4.125, 12);
        begin.BeginMode = true;
        QTest::newRow("a mortgage paid at the beginning of each month") << begin << 360 << false;
        QTest::newRow("savings, the locale's separators") << Terms(0, 123.45, 7.5, 52) << 5000 << true;
        // Interest is about 100 a period against a payment of 12,345.67, so the balance crosses
        // zero well before the last row and goes on far below it.
        QTest::newRow("a balance near a billion") << Terms(999999999.99, -12345.67, 0.01, 1000) << 200000 << false;
    }
    void rows_hold_the_amounts_of_the_build_in_order()
    {
        // Every amount a row gives back is the double that computing the rows one after
        // the other gives, and its text is that double's "Standard" text.
        QFETCH(ScheduleTerms, terms);
        QFETCH(int, rows);
        QFETCH(bool, german);
        const NumberLocale locale = german ? NumberLocale{".", ","} : NumberLocale{};
        ScheduleRows built;
        QVERIFY(BuildScheduleRows(terms, rows, locale, built));
        QCOMPARE(built.size(), static_cast<std::size_t>(rows));

        const double i = terms.InterestRate / terms.Peryr / 100.0;
        const double d = 1.0 / (1.0 + i);
        // Terms() does not set TimingFactor, so it must be read after BuildScheduleRows has run on
        // these terms. (1 - d) / i equals d, which makes p the payment discounted by one period.
        const double p = (1.0 - d) / i * (terms.PMT * terms.TimingFactor);
        double balance = terms.PV;
        for (int j = 1; j <= rows; ++j) {
            // In algebra this is balance * (1 + i) + PMT * TimingFactor. Written that way it could
            // differ in the last bits and fail the comparison below, so the order of operations
            // has to stay as the build has it.
            const double end = (balance + p) / d;
            const double expected[] = {balance, terms.PMT, end - balance - terms.PMT, end,
                                       end - terms.PV - terms.PMT * j};
            const PeriodAmounts a = built.Amounts(static_cast<std::size_t>(j - 1));
            const double got[] = {a.StartBalance, a.Payment, a.Interest, a.EndBalance, a.TotalInterest};
            // Compares the bytes, because QCOMPARE allows doubles a small relative difference, and
            // == takes 0.0 and -0.0 as equal.
            for (int k = 0; k < 5; ++k)
                if (std::memcmp(&got[k], &expected[k], sizeof(double)) != 0)
                    QFAIL(qPrintable(QString("period %1, amount %2: %3, not %4")
                                         .arg(j)
                                         .arg(k)
                                         .arg(got[k], 0, 'g', 17)
                                         .arg(expected[k], 0, 'g', 17)));
            // Texts are compared at periods 1, 98, 195 and so on and at the last one; the amounts
            // above are compared at each period.
            if (j % 97 == 1 || j == rows) {
                const auto texts = built.Texts(static_cast<std::size_t>(j - 1));
                QCOMPARE(texts[0], FormatCount(j, locale));
                // Cell 0 is the period, so amount k stands in cell k + 1.
                for (int k = 0; k < 5; ++k)
                    QCOMPARE(texts[static_cast<std::size_t>(k + 1)], FormatStandard(expected[k], locale));
            }
            // Must come last: the expected amounts above need the balance the period began with.
            balance = end;
        }
    }

    void a_million_rows_take_at_most_16_bytes_each()
    {
        ScheduleTerms terms = Terms(999999999.99, -12345.67, 0.01, 1000);
        ScheduleRows rows;
        QVERIFY(BuildScheduleRows(terms, 1000000, NumberLocale{}, rows));
        QCOMPARE(rows.size(), std::size_t{1000000});
        QCOMPARE(rows.CellText(999999, 0), std::string("1,000,000"));
        // A row gives back five amounts, 40 bytes as doubles, so 16 bytes leave no room to store
        // them all. Whatever is stored must still give them back bit for bit, as the test above
        // demands.
        const double perRow = static_cast<double>(rows.ByteSize()) / 1e6;
        QVERIFY2(perRow <= 16.0, qPrintable(QString::number(perRow)));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
