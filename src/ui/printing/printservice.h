#pragma once
// Handing a finished print job, a PDF file, to the system's print service (CUPS).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace calverdon {

struct PrintRequest {
    std::string printer; // the queue; of an instance "queue/instance", the queue
    std::string title;
    std::vector<std::pair<std::string, std::string>> options; // job options, name and value
};

// Sends the PDF in the file open as `fd` (read from its start) to the printer as one job,
// in pieces; `stillWanted` is asked between them, and its false withdraws the job (the
// service drops it before printing any of it) and returns false. Throws PrinterError with
// the service's reason when the job is refused or cannot be sent; the job is then withdrawn
// too.
bool SubmitToPrintService(const PrintRequest& request, int fd, const std::function<bool()>& stillWanted);

} // namespace calverdon
