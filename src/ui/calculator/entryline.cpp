#include "ui/calculator/entryline.h"

#include <QLineEdit>

#include <vector>

namespace calverdon {
namespace {

enum class Kind {
    Kept,
    Format, // removed wherever it is
    LineOrControl, // removed at the ends
    Blank, // kept, and passed over when looking for the ends
};

Kind KindOf(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Format:
        return Kind::Format;
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return Kind::LineOrControl;
    case QChar::Separator_Space:
        return Kind::Blank;
    default:
        return Kind::Kept;
    }
}

// One character of the text: where it starts, how many UTF-16 units it takes (two beyond the
// Basic Multilingual Plane, where format characters such as the language tags lie).
struct Character {
    qsizetype at;
    qsizetype length;
    Kind kind;
    bool removed;
};

std::vector<Character> CharactersOf(const QString& text)
{
    std::vector<Character> characters;
    for (qsizetype at = 0; at < text.size();) {
        char32_t c = text[at].unicode();
        qsizetype length = 1;
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[at], text[at + 1]);
            length = 2;
        }
        const Kind kind = KindOf(c);
        characters.push_back({at, length, kind, kind == Kind::Format});
        at += length;
    }
    return characters;
}

// Removes the line ends and control characters from an end of the text up to its first
// character that is kept, blanks passed over.
template <typename Iterator>
void RemoveAtEnd(Iterator from, Iterator to)
{
    for (; from != to && from->kind != Kind::Kept; ++from)
        if (from->kind == Kind::LineOrControl)
            from->removed = true;
}

} // namespace

QString CleanEntryText(const QString& text, int& cursor)
{
    std::vector<Character> characters = CharactersOf(text);
    RemoveAtEnd(characters.begin(), characters.end());
    RemoveAtEnd(characters.rbegin(), characters.rend());

    QString clean;
    clean.reserve(text.size());
    int moved = cursor;
    for (const Character& c : characters) {
        if (!c.removed)
            clean.append(text.mid(c.at, c.length));
        else if (c.at < cursor)
            moved -= static_cast<int>(c.length);
    }
    cursor = moved;
    return clean;
}

void CleanEntryEdits(QLineEdit* box)
{
    // textEdited comes only from the user's edits, never from setText.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        int cursor = box->cursorPosition();
        const QString clean = CleanEntryText(text, cursor);
        if (clean == text)
            return;
        box->setText(clean);
        box->setCursorPosition(cursor);
    });
}

} // namespace calverdon
