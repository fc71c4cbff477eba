/*
 * Works on the file name alone, so a dot in a folder name has no effect. WithDefaultExtension
 * completes a name, and FormToWrite reads the form from its last extension or falls back on the
 * chosen type.
 */
#include "core/saveas/savetypes.h"

#include <cctype>

namespace calverdon {
namespace {

std::string_view FileNameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(a[k])) != std::tolower(static_cast<unsigned char>(b[k])))
            return false;
    return true;
}

} // namespace

std::string WithDefaultExtension(const std::string& path, std::string_view extension)
{
    const std::string_view name = FileNameOf(path);
    // notes.v2 has a dot already and stays as it is; a path ending in "/" has no name to complete.
    if (extension.empty() || name.empty() || name.find('.') != std::string_view::npos)
        return path;
    return path + "." + std::string(extension);
}

SaveForm FormToWrite(const std::string& path, SaveAsTypes types, std::size_t chosen)
{
    const std::string_view name = FileNameOf(path);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos) {
        const std::string_view extension = name.substr(dot + 1);
        // Text types are skipped, so plan.txt with the CSV type chosen is still written as CSV.
        for (const SaveAsType& type : types)
            if (type.form != SaveForm::Text && SameLetters(extension, type.extension))
                return type.form;
    }
    return chosen < types.size() ? types[chosen].form : SaveForm::Text;
}

} // namespace calverdon
