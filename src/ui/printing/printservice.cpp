/*
 * Sends one PDF to CUPS as a job over a connection opened for it alone: the job is created, its
 * document started, the file written piece by piece and the document finished. Until the job has a
 * number, a failure only throws; after that, a failed step or a false from stillWanted also
 * cancels the job through withdraw.
 */
#include "ui/printing/printservice.h"

#include "core/printing/printer.h"

#include <cups/cups.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <unistd.h>

namespace calverdon {
namespace {

// A piece of the file takes a few milliseconds to send to a local service.
constexpr std::size_t kPiece = 1024 * 1024;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};

// "office/draft" gives "office"; without a slash, find returns npos and substr keeps the whole
// name.
std::string QueueOf(const std::string& printer)
{
    return printer.substr(0, printer.find('/'));
}

// The print service's description of its last failure, ended by one period.
std::string ServiceReason()
{
    std::string reason = cupsLastErrorString();
    if (reason.empty() || reason.back() != '.')
        reason += '.';
    return reason;
}

} // namespace

bool SubmitToPrintService(const PrintRequest& request, int fd, const std::function<bool()>& stillWanted)
{
    const std::string queue = QueueOf(request.printer);

    // A connection of the job's own: a job withdrawn while it is being sent is dropped by
    // closing it, and then cancelled over another one.
    std::unique_ptr<http_t, HttpClose> http(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
    if (!http)
        throw PrinterError("The print service cannot be reached: " + ServiceReason());

    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : request.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const int job = cupsCreateJob(http.get(), queue.c_str(), request.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (job == 0)
        throw PrinterError("The printer " + queue + " refused the print job: " + ServiceReason());
    // http is null once this has run, so its callers must leave the function straight after it.
    auto withdraw = [&] {
        http.reset();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    };
    auto fail = [&](const std::string& what) {
        // Read before withdraw, whose own call to CUPS can replace the last error.
        const std::string reason = ServiceReason();
        withdraw();
        throw PrinterError(what + reason);
    };

    if (cupsStartDocument(http.get(), queue.c_str(), job, nullptr, CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
        fail("The print job could not be sent to " + queue + ": ");
    std::unique_ptr<char[]> piece = std::make_unique_for_overwrite<char[]>(kPiece);
    for (off_t offset = 0;;) {
        // pread goes by `offset` and ignores the descriptor's own position, which stands at the
        // end after the file has been written. With full reads, a file of 2.5 MiB comes as 1, 1
        // and 0.5 MiB, and then a read of 0 ends the loop.
        const ssize_t read = ::pread(fd, piece.get(), kPiece, offset);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            // Saved first, since withdraw makes calls that can overwrite errno.
            const int error = errno;
            withdraw();
            throw PrinterError("The print job could not be read back: " + std::generic_category().message(error) + ".");
        }
        if (read == 0)
            break;
        offset += read;
        if (cupsWriteRequestData(http.get(), piece.get(), static_cast<std::size_t>(read)) != HTTP_STATUS_CONTINUE)
            fail("The print job could not be sent to " + queue + ": ");
        // Asked after the last piece too, which is the last chance to withdraw before the document
        // is finished.
        if (stillWanted && !stillWanted()) {
            withdraw();
            return false;
        }
    }
    if (cupsFinishDocument(http.get(), queue.c_str()) != IPP_STATUS_OK)
        fail("The printer " + queue + " refused the print job: ");
    return true;
}

} // namespace calverdon
