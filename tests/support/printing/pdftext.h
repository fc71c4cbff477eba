#pragma once
// A PDF file's text and page count as poppler-utils read them, for tests that compare the
// pages a job wrote.

#include <QString>
#include <QStringList>

namespace calverdon::test {

// True when pdftotext and pdfinfo are installed.
bool HavePoppler();

// The text of each page, laid out as printed (pdftotext -layout).
QStringList PdfPageTexts(const QString& pdf);

// The value of a field of pdfinfo ("Pages", "Page size"), or an empty text.
QString PdfInfo(const QString& pdf, const QString& field);

} // namespace calverdon::test
