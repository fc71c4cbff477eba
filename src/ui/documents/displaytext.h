#pragma once
// A document's text as the viewer shows it, handed to the text box a slice at a time.

#include <QString>

namespace calverdon {

// The longest line the viewer shows: a longer line of the file goes on in the next display
// line, as often as needed. The text box lays out each line whole, and a line of millions of
// characters takes it seconds or ends the program. The file keeps its own lines: Print and
// Save As use its bytes.
inline constexpr qsizetype kDisplayLineBound = 1024;

// The display lines of a text, given out in order: each line as it is in the text, with its
// own line end (CR LF, LF or CR), or, when it is longer than kDisplayLineBound characters,
// in pieces of that length each ended by LF. A character written as two UTF-16 units is
// never split.
class DisplaySlices {
public:
    explicit DisplaySlices(QString text = {});

    bool AtEnd() const { return next_ >= text_.size(); }

    // The next display lines: as many as fit in `characters` and `lines`, at least one.
    QString Next(qsizetype characters, qsizetype lines);

private:
    QString text_;
    qsizetype next_ = 0;
};

} // namespace calverdon
