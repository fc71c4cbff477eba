/*
 * Runs the poppler tools on a PDF and splits their output into pages or single fields. HavePoppler
 * lets a test find out beforehand whether both tools can be run.
 */
#include "support/printing/pdftext.h"

#include <QProcess>
#include <QStandardPaths>

namespace calverdon::test {
namespace {

QString Run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // The failure is returned as text, so it shows up in the caller's comparison.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

QStringList PdfPageTexts(const QString& pdf)
{
    QStringList pages =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split('\f');
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PdfInfo(const QString& pdf, const QString& field)
{
    for (const QString& line : Run(QStringLiteral("pdfinfo"), {pdf}).split('\n'))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

} // namespace calverdon::test
