// The viewer's Find on a document's text: forward and backward from the reader's place, on
// from the other end when this end holds no match, with letters of either case alike.

#include "core/documents/textsearch.h"

#include <QString>
#include <QTest>

#include <optional>

using namespace calverdon;

namespace {

// Looks at the string's own UTF-16 units without copying them, so the QString must outlive the
// view and stay unchanged. The positions found are therefore QString positions as well.
std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

class TestTextSearch : public QObject {
    Q_OBJECT
private slots:
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("from"); // forward: where the search starts; backward: before where
        QTest::addColumn<int>("start"); // -1: no match
        QTest::addColumn<bool>("wrapped");
        const QString rates = "rate 6 %, rate 7 %, rate 8 %"; // matches at 0, 10 and 20
        QTest::newRow("next from the start: the first") << rates << "rate" << true << 0 << 0 << false;
        // 4 is where the first match ends, as when the reader presses Find again with that match
        // selected.
        QTest::newRow("next from a match's end: the one after") << rates << "rate" << true << 4 << 10 << false;
        QTest::newRow("next at a match's start: that one") << rates << "rate" << true << 10 << 10 << false;
        // Nothing starts at or after 24, so the search goes on from the top and says so in
        // `wrapped`.
        QTest::newRow("next after the last: on from the top") << rates << "rate" << true << 24 << 0 << true;
        // A place past the end of the 28 characters is allowed and acts like the end.
        QTest::newRow("next from beyond the end: on from the top") << rates << "rate" << true << 99 << 0 << true;
        // Backward, a match must start before `from`: the one at 20 does not count, so repeated
        // searches move up.
        QTest::newRow("previous from a match's start: the one before") << rates << "rate" << false << 20 << 10 << false;
        // Just the start has to lie before `from`; the match at 10 counts although it ends at 14,
        // after the 11.
        QTest::newRow("previous inside a match: that one") << rates << "rate" << false << 11 << 10 << false;
        QTest::newRow("previous before the first: on from the bottom") << rates << "rate" << false << 0 << 20 << true;
        // The search on from the other end reaches the starting place again, so a sole match is
        // found anew, marked as wrapped.
        QTest::newRow("one match, next after it: itself again") << "a rate"
                                                                << "rate" << true << 6 << 2 << true;
        QTest::newRow("one match, previous before it: itself again") << "a rate"
                                                                     << "rate" << false << 2 << 2 << true;
        QTest::newRow("letters of either case") << "Interest RATE"
                                                << "rAtE" << true << 0 << 9 << false;
        QTest::newRow("accented capitals") << "Résumé: ÉCOLE"
                                           << "école" << true << 0 << 8 << false;
        // The capital Σ has two small letters, σ and the final ς. The three must fold to one
        // letter, or a word typed in small letters would miss its capitals.
        QTest::newRow("Greek final sigma") << "ΛΟΓΟΣ"
                                           << "λογος" << true << 0 << 0 << false;
        QTest::newRow("Cyrillic") << "Процент"
                                  << "ПРОЦЕНТ" << true << 0 << 0 << false;
        // The line end is two characters like the others, and both must be in the search text.
        QTest::newRow("a match across a line end") << "Total\r\nInterest"
                                                   << "l\r\nI" << true << 0 << 4 << false;
        QTest::newRow("no match") << rates << "yield" << true << 0 << -1 << false;
        QTest::newRow("no match backward") << rates << "yield" << false << 5 << -1 << false;
        // An empty search text is no match, rather than one of length zero at each place.
        QTest::newRow("nothing to find") << rates << "" << true << 0 << -1 << false;
        QTest::newRow("longer than the text") << "rate"
                                              << "rates" << true << 0 << -1 << false;
        QTest::newRow("an empty document") << ""
                                           << "rate" << false << 0 << -1 << false;
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(QString, what);
        QFETCH(bool, forward);
        QFETCH(int, from);
        QFETCH(int, start);
        QFETCH(bool, wrapped);
        const auto at = static_cast<std::size_t>(from);
        const std::optional<TextMatch> match = forward ? FindNext(View(text), View(what), at)
                                                       : FindPrevious(View(text), View(what), at);
        if (start < 0) {
            QVERIFY(!match);
            return;
        }
        QVERIFY(match);
        // A match is as long as the search text, which holds because folding turns one UTF-16 unit
        // into one unit.
        QCOMPARE(*match, (TextMatch{static_cast<std::size_t>(start), static_cast<std::size_t>(what.size()), wrapped}));
    }

    void case_rule_data()
    {
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("small"); // the same as capital: no case to fold
        QTest::newRow("Latin") << "AZ"
                               << "az";
        // Small letters are 32 further on. Ö and Ø stand either side of ×, which is no letter.
        QTest::newRow("Latin-1") << "ÀÖØÞ"
                                 << "àöøþ";
        // Here capitals have even codes and the small letter comes next, such as U+0100 and
        // U+0101; in the following row the capitals are the odd ones.
        QTest::newRow("Latin Extended-A, even capitals") << "ĀĲŊŶ"
                                                         << "āĳŋŷ";
        QTest::newRow("Latin Extended-A, odd capitals") << "ĹŇŹŽ"
                                                        << "ĺňźž";
        // Neither small letter is a neighbour: U+0130 goes to U+0069, and U+0178 back to U+00FF.
        QTest::newRow("Latin capitals with their small letters elsewhere") << "İŸ"
                                                                           << "iÿ";
        QTest::newRow("long s") << "ſ"
                                << "s";
        QTest::newRow("Greek") << "ΑΩΆΈΊΌΎΏ"
                               << "αωάέίόύώ";
        // Two distances: 32 for А to Я, 80 for Ё and Џ.
        QTest::newRow("Cyrillic") << "АЯЁЏ"
                                  << "аяёџ";
        // These lie within or beside the ranges of capitals and must not be shifted with them: ×
        // would become ÷. ß stays one letter, and dotless ı does not become i.
        QTest::newRow("no case") << "×ß1%ıĸŉ"
                                 << "×ß1%ıĸŉ";
        QTest::newRow("small letters stay") << "aéωя"
                                            << "aéωя";
    }
    void case_rule()
    {
        QFETCH(QString, capital);
        QFETCH(QString, small);
        // The pairs are matched by position, so both texts need the same length before the loop
        // reads them together.
        QCOMPARE(capital.size(), small.size());
        for (qsizetype k = 0; k < capital.size(); ++k)
            QCOMPARE(QChar(FoldCase(capital[k].unicode())), small[k]);
    }
};

QTEST_GUILESS_MAIN(TestTextSearch)
#include "test_textsearch.moc"
