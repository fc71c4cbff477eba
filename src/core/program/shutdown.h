#pragma once

namespace calverdon {

// Deletes the case log when cases were written to it and it is still a plain existing file
// (a regular file, not a link, not read-only, hidden or system). A failure to delete is
// ignored: ending the program must succeed.
void DeleteCaseLogAtExit();

} // namespace calverdon
