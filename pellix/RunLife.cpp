#include "pellix/RunLife.h"

#include "store/WindowRecord.h"

namespace pellix {
namespace {

// Only a list that lacks the id, or gives it a start both sides know to
// differ, proves the run gone.
bool LivesByList(const RunId& run, const ProcessQuery& query)
{
    const ListedProcess listed = query.FindInList(run.processId);
    switch (listed.state) {
    case ListedProcess::State::Listed:
        return store::StartsAgree(listed.start, run.processStart);
    case ListedProcess::State::NotListed:
        return false;
    case ListedProcess::State::ListUnknown:
        break;
    }
    return true;
}

}  // namespace

bool RunLives(const RunId& run, const ProcessQuery& query)
{
    const OpenedProcess opened = query.Open(run.processId);
    switch (opened.state) {
    case OpenedProcess::State::Running:
        return store::StartsAgree(opened.start, run.processStart);
    case OpenedProcess::State::Exited:
    case OpenedProcess::State::NotThere:
        return false;
    case OpenedProcess::State::AccessDenied:
    case OpenedProcess::State::Failed:
        break;
    }
    return LivesByList(run, query);
}

}  // namespace pellix
