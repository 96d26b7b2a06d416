#include "pellix/RunLife.h"

namespace pellix {
namespace {

bool LivesByList(const RunId& run, const ProcessQuery& query)
{
    const ListedProcess listed = query.FindInList(run.processId);
    return listed.state == ListedProcess::State::Listed && listed.start == run.processStart;
}

}  // namespace

bool RunLives(const RunId& run, const ProcessQuery& query)
{
    const OpenedProcess opened = query.Open(run.processId);
    switch (opened.state) {
    case OpenedProcess::State::Running:
        return opened.start == run.processStart;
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
