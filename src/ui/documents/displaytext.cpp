/*
 * Cuts a text into display lines and gives them out in slices. Each call of Next goes on from
 * next_, where the last one stopped, until AtEnd is true; after that it returns an empty string.
 */
#include "ui/documents/displaytext.h"

#include <algorithm>
#include <utility>

namespace calverdon {
namespace {

bool IsLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

DisplaySlices::DisplaySlices(QString text)
    : text_(std::move(text))
{
}

QString DisplaySlices::Next(qsizetype characters, qsizetype lines)
{
    QString slice;
    const qsizetype size = text_.size();
    // The character limit is tested between lines, so the last line may pass it: with a limit of
    // 10 and lines of 8, the slice has 16.
    for (qsizetype count = 0;
         !AtEnd() && count < std::max<qsizetype>(lines, 1) && (count == 0 || slice.size() < characters); ++count) {
        const qsizetype limit = std::min(size, next_ + kDisplayLineBound);
        qsizetype end = next_;
        while (end < limit && !IsLineEnd(text_[end]))
            ++end;
        if (end == size) { // the last line, without a line end
            slice += QStringView(text_).mid(next_);
            next_ = size;
        } else if (IsLineEnd(text_[end])) {
            // A line of exactly 1024 characters also comes here, its line end standing at the
            // bound, and gets no added break.
            qsizetype after = end + 1;
            if (text_[end] == QLatin1Char('\r') && after < size && text_[after] == QLatin1Char('\n'))
                ++after;
            slice += QStringView(text_).mid(next_, after - next_);
            next_ = after;
        } else { // longer than the bound: a piece of it
            // When the bound falls inside a surrogate pair, the piece ends at 1023 characters and
            // the pair opens the next one. The test against next_ keeps a piece from being empty,
            // which would stop all progress.
            qsizetype cut = end;
            if (text_[cut - 1].isHighSurrogate() && cut - 1 > next_)
                --cut;
            slice += QStringView(text_).mid(next_, cut - next_);
            slice += QLatin1Char('\n');
            next_ = cut;
        }
    }
    return slice;
}

} // namespace calverdon
