#include "ui/calculator/entryline.h"

#include <QLineEdit>

namespace calverdon {
namespace {

bool ShownAsBlank(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

} // namespace

void KeepEntryOnOneLine(QLineEdit* box)
{
    // Only the user's edits (typing, paste, drop) can bring such characters; the program's own
    // texts never do.
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        QString line = text;
        bool replaced = false;
        for (QChar& c : line) {
            if (ShownAsBlank(c)) {
                c = u' ';
                replaced = true;
            }
        }
        if (!replaced)
            return;
        const int cursor = box->cursorPosition(); // the text keeps its length
        box->setText(line);
        box->setCursorPosition(cursor);
    });
}

} // namespace calverdon
