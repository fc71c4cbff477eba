#pragma once
// Where the program's two documents are found: beside the executable (a copy of the built
// program folder), else in the data folder of an installed tree, found from the executable's
// folder so that the tree still works when it is moved to another prefix.

#include <string>
#include <string_view>
#include <vector>

namespace calverdon {

// The folders looked in, in order, each ending with "/": the program folder, then the
// installed data folder.
std::vector<std::string> DocumentFolders(const std::string& programFolder);

// The path of document `name` in the first of `folders` that holds it; when none does, its
// path in the first folder, so that a missing document is reported where it belongs.
std::string FindDocument(const std::vector<std::string>& folders, std::string_view name);

} // namespace calverdon
