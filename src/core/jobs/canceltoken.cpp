#include "core/jobs/canceltoken.h"

#include <algorithm>
#include <vector>

namespace calverdon {
namespace {

// The tokens alive. A job runs inside the handler that started it, another job at most
// inside its event runs, all on the one thread of the windows: a plain list serves.
std::vector<CancelToken*>& LiveTokens()
{
    static std::vector<CancelToken*> tokens;
    return tokens;
}

} // namespace

CancelToken::CancelToken()
{
    LiveTokens().push_back(this);
}

CancelToken::~CancelToken()
{
    std::vector<CancelToken*>& tokens = LiveTokens();
    tokens.erase(std::remove(tokens.begin(), tokens.end(), this), tokens.end());
}

void ExitRunningJobs() noexcept
{
    for (CancelToken* token : LiveTokens())
        token->Exit();
}

} // namespace calverdon
