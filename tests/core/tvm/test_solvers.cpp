// The five solvers, with the figures users check them by.

#include "core/format/formats.h"
#include "core/tvm/inputs.h"
#include "core/tvm/solvers.h"

#include <QTest>

using namespace calverdon;

namespace {

// Compared in full, including the two blanks after the exclamation mark and the one at the end.
const char* const kOutOfRange = "Calculation out of range!  Please check inputs. ";

enum class Target { PV, FV, PMT, Periods, Rate };

// Builds the values in entry order, with the rate in percent a year. The tables put 0 in the place
// of the quantity to be solved for, mostly just as a filler that the solver overwrites.
TvmValues Values(double pv, double fv, double pmt, double periods, double peryr, double rate, bool begin = false)
{
    TvmValues v;
    v.PV = pv;
    v.FV = fv;
    v.PMT = pmt;
    v.Periods = periods;
    v.Peryr = peryr;
    v.InterestRate = rate;
    v.BeginMode = begin;
    return v;
}

// The solver writes its result into v, so callers read the answer from the same object and use the
// outcome for success, message and passes.
SolveOutcome Run(Target target, TvmValues& v)
{
    switch (target) {
    case Target::PV:
        return CalcPV(v);
    case Target::FV:
        return CalcFV(v);
    case Target::PMT:
        return CalcPMT(v);
    case Target::Periods:
        return CalcPeriods(v);
    case Target::Rate:
        return CalcInterestRate(v);
    }
    // Reached only with a value outside the enumeration; it gives the function a result on every
    // path.
    return {};
}

// A rate is shown with three decimals and no percent sign, the other quantities with two decimals.
QString Shown(Target target, const TvmValues& v)
{
    switch (target) {
    case Target::PV:
        return QString::fromStdString(FormatStandard(v.PV));
    case Target::FV:
        return QString::fromStdString(FormatStandard(v.FV));
    case Target::PMT:
        return QString::fromStdString(FormatStandard(v.PMT));
    case Target::Periods:
        return QString::fromStdString(FormatStandard(v.Periods));
    case Target::Rate:
        return QString::fromStdString(FormatRate(v.InterestRate));
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(TvmValues)

class TestSolvers : public QObject {
    Q_OBJECT
private slots:
    void results_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<TvmValues>("values");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("totalInterest");

        QTest::newRow("payment of the typical loan") << Target::PMT << Values(10000, 0, 0, 10, 12, 6) << "-1,027.71"
                                                     << "277.06";
        // The exact payment is 1,027.7057. Paying the rounded 1,027.71 costs slightly more, which
        // lifts the rate to 6.001 and the interest to 10 × 1,027.71 - 10,000 = 277.10.
        QTest::newRow("rate of the rounded payment is 6.001")
            << Target::Rate << Values(10000, 0, -1027.71, 10, 12, 0) << "6.001"
            << "277.10";
        // The tenth root of 2 is 1.07177, hence 7.177 percent.
        QTest::newRow("doubling in ten years") << Target::Rate << Values(1000, 2000, 0, 10, 1, 0) << "7.177"
                                               << "1,000.00";
        QTest::newRow("thirty-year mortgage rate") << Target::Rate << Values(100000, 0, -599.55, 360, 12, 0) << "6.000"
                                                   << "115,838.00";
        QTest::newRow("savings, end of period") << Target::FV << Values(0, 0, 100, 12, 12, 5) << "1,227.89"
                                                << "27.89";
        // Each deposit earns for one period more than in the row above: 1,227.89 × (1 + 0.05 / 12)
        // = 1,233.00.
        QTest::newRow("savings, beginning of period") << Target::FV << Values(0, 0, 100, 12, 12, 5, true) << "1,233.00"
                                                      << "33.00";
        // The result is 9.99996 periods, shown as 10.00. The interest uses the unrounded figure
        // and so is 277.06, where ten full payments would make 277.10.
        QTest::newRow("periods of the typical loan")
            << Target::Periods << Values(10000, 0, -1027.71, 0, 12, 6) << "10.00"
            << "277.06";
        QTest::newRow("present value of the savings") << Target::PV << Values(0, 1227.89, 100, 12, 12, 5) << "0.00"
                                                      << "27.89";
        // 10 is where the search starts, so the answer is met without a step in either direction.
        QTest::newRow("rate exactly met at 10") << Target::Rate << Values(1000, 1100, 0, 1, 1, 0) << "10.000"
                                                << "100.00";
    }
    void results()
    {
        QFETCH(Target, target);
        QFETCH(TvmValues, values);
        QFETCH(QString, shown);
        QFETCH(QString, totalInterest);
        const SolveOutcome outcome = Run(target, values);
        QVERIFY(outcome.ok);
        QVERIFY(!outcome.message);
        QCOMPARE(Shown(target, values), shown);
        // Taken from the values the solver has just filled in, so a result that is shown correctly
        // but stored wrongly can still fail here.
        QCOMPARE(QString::fromStdString(FormatTotalInterest(values, {})), totalInterest);
    }

    void unrounded_results()
    {
        TvmValues loan = Values(10000, 0, 0, 10, 12, 6);
        QVERIFY(CalcPMT(loan).ok);
        QVERIFY(qAbs(loan.PMT - -1027.7057) < 1e-4);

        TvmValues periods = Values(10000, 0, -1027.71, 0, 12, 6);
        QVERIFY(CalcPeriods(periods).ok);
        QVERIFY(qAbs(periods.Periods - 9.99996) < 1e-5);

        TvmValues scan = Values(10000, 0, -1027.71, 10, 12, 0);
        const SolveOutcome outcome = CalcInterestRate(scan);
        // The count fits steps of 0.001: pass 1 tries 10, pass 4000 tries 6.001, and pass 4001 at
        // 6.000 finds the sign changed. The rate before the change is the one kept.
        QCOMPARE(outcome.passes, 4001L); // downward from 10 until the sign changes past 6.001
        QVERIFY(scan.InterestRate != 6.001); // carries the rounding of its additions
        QVERIFY(qAbs(scan.InterestRate - 6.001) < 1e-9);
    }

    void failures_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<TvmValues>("values");
        QTest::addColumn<QString>("message");

        // With A as payment over period rate, 1 / 0.005 = 200, R is (1000 + 200) / (0 + 200) = 6.
        // The periods are -ln 6 / ln 1.005, about -359.2.
        QTest::newRow("periods below zero for a deposit")
            << Target::Periods << Values(1000, 0, 1, 0, 12, 6)
            << "Calculation resulted in Periods less than zero.  Please check inputs. ";
        // Here A is -200, so R = 800 / -200 = -4, which has no logarithm. The payment of 1 does
        // not even cover the first interest of 5.
        QTest::newRow("payment too small to repay (R = -4)")
            << Target::Periods << Values(1000, 0, -1, 0, 12, 6) << kOutOfRange;
        // A is -5 / 0.005 = -1000, which makes R zero; the debt stays the same for ever.
        QTest::newRow("payment exactly the interest (PV + A = 0)")
            << Target::Periods << Values(1000, 0, -5, 0, 12, 6) << kOutOfRange;
        QTest::newRow("FV + A = 0 divides by zero") << Target::Periods << Values(0, 1000, -5, 0, 12, 6) << kOutOfRange;
        QTest::newRow("rate of 99,900 % runs out of passes")
            << Target::Rate << Values(1, 1000, 0, 1, 1, 0) << "Interest Rate calculation out of range!";
        // Growing from 1 to 2.100005 takes 110.0005 percent, just past 110.000. A change of sign
        // in the last permitted pass still counts as a failure.
        QTest::newRow("sign change met in the very last pass")
            << Target::Rate << Values(1, 2.100005, 0, 1, 1, 0) << "Interest Rate calculation out of range!";
        // Halving in ten years takes about -6.7 percent a year, and a rate that is not above zero
        // is no valid result.
        QTest::newRow("scan reaching zero and below")
            << Target::Rate << Values(1000, 500, 0, 10, 1, 0) << "Interest Rate calculation out of range!";
        // The power is 11 to the millionth, far beyond the range of a double.
        QTest::newRow("power overflows") << Target::FV << Values(1, 0, 0, 1e6, 1, 1000) << kOutOfRange;
        // 0.5 to the millionth underflows to 0, and the present value would be a division by it.
        QTest::newRow("power underflowing to zero, then divided by")
            << Target::PV << Values(0, 1, 0, 1e6, 1, -50) << kOutOfRange;
        QTest::newRow("payment overflows") << Target::PMT << Values(1e308, -1e308, 0, 1, 1, 1e-300) << kOutOfRange;
        // Added to 1, a rate this small is lost: the sum is exactly 1 and its logarithm 0, which
        // cannot be divided by.
        QTest::newRow("rate too small to take a logarithm of 1 + i")
            << Target::Periods << Values(1000, 0, -10, 0, 1, 1e-300) << kOutOfRange;
        // At half a period a year, the period rate is twice the yearly one, so -50 a year already
        // means -100 percent a period. Below that the base is negative, and a power of 2.5 has no
        // real value.
        QTest::newRow("scan down to -100 % per period (power of zero or of a negative base)")
            << Target::Rate << Values(1000, -1, 0, 2.5, 0.5, 0) << kOutOfRange;
    }
    void failures()
    {
        QFETCH(Target, target);
        QFETCH(TvmValues, values);
        QFETCH(QString, message);
        const SolveOutcome outcome = Run(target, values);
        QVERIFY(!outcome.ok);
        QVERIFY(outcome.message);
        QCOMPARE(QString::fromStdString(outcome.message->text), message);
        QCOMPARE(QString::fromStdString(outcome.message->title), QString("Out of Range!"));
        QCOMPARE(outcome.message->icon, MessageIcon::Warning);
    }

    void scan_pass_bounds()
    {
        TvmValues all = Values(1, 1000, 0, 1, 1, 0);
        // A search that finds nothing reports one pass more than the last one permitted.
        QCOMPARE(CalcInterestRate(all).passes, kRateScanLastPass + 1);

        // 109.9998 percent lies just short of 110.000, so the change is met with a pass to spare.
        // Together with the 2.100005 row it fixes the limit from both sides.
        TvmValues lastButOne = Values(1, 2.099998, 0, 1, 1, 0); // met one pass earlier: in range
        const SolveOutcome outcome = CalcInterestRate(lastButOne);
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.passes, kRateScanLastPass);
        QCOMPARE(FormatRate(lastButOne.InterestRate), std::string("110.000"));

        TvmValues negative = Values(1000, 0, 1, 0, 12, 6);
        // The outcome is ignored on purpose, as this input fails. A caller must not take v.Periods
        // for unchanged after a failure: it already holds the negative figure.
        CalcPeriods(negative);
        QVERIFY(qAbs(negative.Periods - -359.2) < 0.05); // stored before it is reported
    }

    void begin_mode_timing_follows_the_rate()
    {
        TvmValues v = Values(0, 0, 100, 12, 12, 5, true);
        QVERIFY(CalcFV(v).ok);
        // Values does not set TimingFactor; the solver derives it as one plus the period rate,
        // here about 1.004167.
        QCOMPARE(v.TimingFactor, 1.0 + 5.0 / 12.0 / 100.0);
        TvmValues scan = Values(0, 1233.00, 100, 12, 12, 0, true);
        QVERIFY(CalcInterestRate(scan).ok);
        QCOMPARE(FormatRate(scan.InterestRate), std::string("5.000"));
        // The upper bound is the factor at the starting rate of 10. Staying strictly below it
        // shows that the factor was worked out anew as the rate came down; one fixed at the start
        // would not lead to 5.000.
        QVERIFY(scan.TimingFactor > 1.0 && scan.TimingFactor < 1.0 + 10.0 / 12.0 / 100.0); // followed the scan
    }
};

QTEST_GUILESS_MAIN(TestSolvers)
#include "test_solvers.moc"
