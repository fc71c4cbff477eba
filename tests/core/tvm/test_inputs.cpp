// Reading and checking the six entries.

#include "core/tvm/inputs.h"

#include <QTest>

#include <stdexcept>

using namespace calverdon;

namespace {

// Entries in box order: PV, FV, PMT, Periods, Periods/Year, Interest Rate.
using Texts = std::array<std::string, kEntryCount>;

// Sets one flag from a letter: V for PV, F for FV, P for PMT, N for Periods and R for the rate.
// Any other letter leaves the five flags false. Periods/Year has no letter, as it is always an
// entry.
SolveFor SolveOnly(char which)
{
    SolveFor s;
    s.PV = which == 'V';
    s.FV = which == 'F';
    s.PMT = which == 'P';
    s.Periods = which == 'N';
    s.Rate = which == 'R';
    return s;
}

} // namespace

// The macro takes a single argument, and the comma in std::array<std::string, kEntryCount> would
// split it in two. The alias Texts avoids that.
Q_DECLARE_METATYPE(Texts)
Q_DECLARE_METATYPE(EntryBox)

class TestInputs : public QObject {
    Q_OBJECT
private slots:
    void messages_data()
    {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<char>("solve");
        QTest::addColumn<bool>("hintArmed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<EntryBox>("focus");
        QTest::addColumn<bool>("hintArmedAfter");

        const Texts good = {"10000", "0", "-100", "10", "12", "6"};
        // Copies the good entries and replaces one of them, with box as the index in box order
        // from 0. Each row thus has one changed entry to blame for its message.
        auto with = [&](std::size_t box, const std::string& text) {
            Texts t = good;
            t[box] = text;
            return t;
        };
        // An invalid entry arms the hint for the next attempt. While it is not yet armed, the
        // message ends in a blank where the hint would go.
        QTest::newRow("first invalid entry ends with one blank")
            << with(0, "abc") << 'P' << false << "There is not a valid entry for Present Value. " << EntryBox::PV
            << true;
        // The hint is already armed, so kHintText follows the full stop directly, in place of the
        // blank. The hint stays armed.
        QTest::newRow("second invalid entry in a row gets the hint")
            << with(1, "") << 'P' << true
            << QString("There is not a valid entry for Future Value.").append(QString::fromLatin1(kHintText))
            << EntryBox::FV << true;
        QTest::newRow("payment") << with(2, "1.2.3") << 'V' << false
                                 << "There is not a valid entry for Payment/Deposit. " << EntryBox::PMT << true;
        QTest::newRow("periods") << with(3, "ten") << 'P' << false << "There is not a valid entry for Periods. "
                                 << EntryBox::Periods << true;
        // N solves for Periods, which exempts box 3. Box 4 is still read and refused.
        QTest::newRow("periods per year checked even when solving for it")
            << with(4, "x") << 'N' << false << "There is not a valid entry for Periods/Year. " << EntryBox::Peryr
            << true;
        // Taking away the percent sign leaves an empty text, which is no number.
        QTest::newRow("interest rate of a percent sign alone")
            << with(5, "%") << 'P' << false << "There is not a valid entry for Interest Rate. "
            << EntryBox::InterestRate << true;
        // Zero reads as a number, so this is a failure of range. The hint is armed here and still
        // does not appear: range messages carry none and leave the flag as it was, true here and
        // false in the rows below.
        QTest::newRow("rate not above zero")
            << with(5, "0") << 'P' << true << "Interest Rate must be greater than zero." << EntryBox::InterestRate
            << true;
        // The same text serves both amounts; what tells them apart is the focus, which goes to the
        // box holding the negative one.
        QTest::newRow("rate search with negative present value")
            << with(0, "-5") << 'R' << false
            << "Interest Rate calculations are not available when the Present or Future Value is less than zero."
            << EntryBox::PV << false;
        QTest::newRow("rate search with negative future value")
            << with(1, "-5") << 'R' << false
            << "Interest Rate calculations are not available when the Present or Future Value is less than zero."
            << EntryBox::FV << false;
        QTest::newRow("periods not above zero")
            << with(3, "-1") << 'P' << false << "Periods must be greater than zero." << EntryBox::Periods << false;
        QTest::newRow("periods per year of zero fails whatever is solved")
            << with(4, "0") << 'V' << false << "Periods/Year must be greater than zero." << EntryBox::Peryr << false;
        // The good entries already have a Future Value of 0, so changing box 0 makes both zero.
        // Solving for Periods leaves both as given amounts.
        QTest::newRow("present and future value both zero")
            << with(0, "0") << 'N' << false << "Present Value and Future Value cannot both be zero." << EntryBox::PV
            << false;
    }
    void messages()
    {
        QFETCH(Texts, texts);
        QFETCH(char, solve);
        QFETCH(bool, hintArmed);
        QFETCH(QString, message);
        QFETCH(EntryBox, focus);
        QFETCH(bool, hintArmedAfter);
        TvmValues values;
        const ReadOutcome out = ReadInputs({texts, SolveOnly(solve), hintArmed}, values, {});
        QVERIFY(!out.ok);
        // The message and the focus are optional, so their presence is checked before they are
        // dereferenced.
        QVERIFY(out.message);
        QCOMPARE(QString::fromStdString(out.message->text), message);
        QCOMPARE(QString::fromStdString(out.message->title), QString("Error!"));
        QCOMPARE(out.message->icon, MessageIcon::Warning);
        QVERIFY(out.focus);
        QCOMPARE(*out.focus, focus);
        QCOMPARE(out.hintArmed, hintArmedAfter);
    }

    void successful_readings()
    {
        TvmValues values;
        // A marker value: it is still 42 afterwards only if the reading leaves the solved quantity
        // alone.
        values.PV = 42.0;
        // The quantity solved for is neither checked nor converted.
        ReadOutcome out = ReadInputs({{"letters", "0", "-100", "10", "12", "6"}, SolveOnly('V'), true}, values, {});
        QVERIFY(out.ok);
        QVERIFY(!out.hintArmed); // a successful reading disarms the hint
        QCOMPARE(values.PV, 42.0);
        QCOMPARE(values.PMT, -100.0);

        // Rate solved for: an empty rate passes; entries are trimmed.
        out = ReadInputs({{" 1,000.00 ", "2000", "0", "10", "1", ""}, SolveOnly('R'), false}, values, {});
        QVERIFY(out.ok);
        // The trimmed text keeps its thousands separator, while the value is read as 1000.
        QCOMPARE(out.trimmed[0], std::string("1,000.00"));
        QCOMPARE(values.PV, 1000.0);

        // A known rate may carry "%": read as the number, the box keeps its text.
        out = ReadInputs({{"0", "100", "-5", "12", "12", " 6.5 % "}, SolveOnly('P'), false}, values, {});
        QVERIFY(out.ok);
        QCOMPARE(values.InterestRate, 6.5);
        // Only the outer blanks go; the percent sign and the blank before it stay in the text for
        // the box.
        QCOMPARE(out.trimmed[5], std::string("6.5 %"));

        // Both values zero pass when one of them is solved for.
        QVERIFY(ReadInputs({{"0", "0", "-5", "12", "12", "6"}, SolveOnly('F'), false}, values, {}).ok);
        QVERIFY(ReadInputs({{"0", "0", "-5", "12", "12", "6"}, SolveOnly('V'), false}, values, {}).ok);
        QCOMPARE(StripPercent("%"), std::string());
    }

    void overflowing_entry_is_a_reading_failure()
    {
        TvmValues values;
        // 1E999 is a well-formed number beyond the largest double, about 1.8E308. It takes a path
        // of its own: another message, no box to focus and an untouched hint.
        const ReadOutcome out = ReadInputs({{"1E999", "0", "-5", "12", "12", "6"}, SolveOnly('P'), true}, values, {});
        QVERIFY(!out.ok);
        QCOMPARE(QString::fromStdString(out.message->text),
                 QString("Error reading inputs. The entry for Present Value is too large a number."));
        QVERIFY(!out.focus);
        QVERIFY(out.hintArmed); // left as it was
    }

    void result_texts()
    {
        TvmValues v;
        v.PV = 10000;
        v.FV = 0;
        v.PMT = -1027.7057;
        v.Periods = 10;
        v.Peryr = 12;
        v.InterestRate = 6;
        // The last text, Total Interest, stays empty because FormatTotalInterest makes it
        // separately.
        QCOMPARE(FormatShownValues(v, {}),
                 (ResultTexts{"10,000.00", "0.00", "-1,027.71", "10.00", "12.00", "6.000%", ""}));
        // Worked from the unrounded payment: 10 × 1,027.7057 - 10,000 = 277.057. The rounded
        // payment shown above would give 277.10.
        QCOMPARE(FormatTotalInterest(v, {}), std::string("277.06"));

        v.PV = 1e308;
        v.FV = -1e308;
        // Each amount fits a double on its own, but they lie 2E308 apart, which does not. The
        // shown values must therefore not depend on the total.
        QVERIFY(FormatShownValues(v, {}).FV.starts_with("-100,000,000,")); // shown, though the total is not
        QVERIFY_THROWS_EXCEPTION(std::overflow_error, FormatTotalInterest(v, {}));
    }
};

QTEST_GUILESS_MAIN(TestInputs)
#include "test_inputs.moc"
