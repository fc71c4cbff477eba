#pragma once
// The file types a Save As dialog offers, and which form a chosen name is written in.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace calverdon {

// The forms a window writes: its text (the schedule's report, a document's copy), a CSV
// file, the printed pages as a PDF file, or a picture (the balance chart) as a PNG image.
enum class SaveForm { Text, Csv, Pdf, Png };

struct SaveAsType {
    std::string_view description; // as the dialog lists it: "CSV Files(*.csv)"
    std::string_view pattern; // the names it lists: "*.csv"; "*" lists every file
    std::string_view extension; // added to a name typed without one
    SaveForm form;
};

inline constexpr SaveAsType kTextFiles{"Text Files(*.txt)", "*.txt", "txt", SaveForm::Text};
inline constexpr SaveAsType kCsvFiles{"CSV Files(*.csv)", "*.csv", "csv", SaveForm::Csv};
inline constexpr SaveAsType kPdfFiles{"PDF Files(*.pdf)", "*.pdf", "pdf", SaveForm::Pdf};
inline constexpr SaveAsType kAllFiles{"All Files(*.*)", "*", "txt", SaveForm::Text};
inline constexpr SaveAsType kPngImages{"PNG Images(*.png)", "*.png", "png", SaveForm::Png};

using SaveAsTypes = std::span<const SaveAsType>;

// What the user chose in a Save As dialog: the full path as the dialog gives it, and the
// file type selected.
struct SaveAsChoice {
    std::string path;
    std::size_t type = 0; // index into the types offered
};

// The dialog's first two types, text selected: what a plain copy is saved as.
inline constexpr std::array<SaveAsType, 2> kTextSaveTypes = {kTextFiles, kAllFiles};

// `path` with "." and `extension` added when its file name has no extension (no "." in
// it), as the dialog adds its default extension; otherwise `path` as it is.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);

// The form `path` is written in when type `chosen` of `types` was chosen: a name that ends
// in the extension of an offered CSV or PDF type (in any case: plan.CSV) is written in that
// form whatever type was chosen; any other name in the form of the chosen type.
SaveForm FormToWrite(const std::string& path, SaveAsTypes types, std::size_t chosen);

} // namespace calverdon
