#pragma once
// The document viewer's commands that run a print job, Print and Save As in PDF, its
// caption, and the test that keeps another run's case log out of all of them.

#include <QString>

#include <string>

class QWidget;

namespace calverdon {

// The viewer's caption for the document at `path`: "Review Cases" for the case log, else
// "Documentation".
QString ViewerCaption(const std::string& path);

// True when `path` is the case log's name but the file there is not the one this run made:
// another copy of the program took the name after this run's log was removed. The viewer
// treats such a file as missing: it never shows, prints or copies another run's cases.
bool IsAnotherRunsLog(const std::string& path);

// The viewer's Print: prints the file at `path` on the active printer unless a print job
// runs already ("BUSY"). When the file is the case log, `openedFrom`, the window that opened
// it in the viewer (the calculator, which appends to the log), is disabled while it prints.
// Messages are shown over `viewer`.
void PrintDocumentCommand(QWidget* viewer, QWidget* openedFrom, const std::string& path);

// The viewer's Save As in PDF: the pages that printing the file at `path` gives, written to
// `target` as a PDF file while the print job's wait window shows the page and Cancel. Runs
// as a print command does (one job at a time, `openedFrom` waiting while the case log is
// read); a failure shows "Error saving file. " with its description, and a cancelled or
// failed job leaves `target` as it was. The file's title is the document's file name (for the
// case log, its caption).
void SaveDocumentPdfCommand(QWidget* viewer, QWidget* openedFrom, const std::string& path, const std::string& target);

} // namespace calverdon
