#include "catalogue/MinimizeButton.h"

namespace {

// A program that takes longer is taken for hung: the click goes on to it.
constexpr UINT kHitTestTimeoutMs = 250;

}  // namespace

HitAnswer AskHitTest(POINT at)
{
    HitAnswer answer;
    answer.window = ::WindowFromPoint(at);
    if (!answer.window) return answer;
    answer.root = ::GetAncestor(answer.window, GA_ROOT);
    DWORD_PTR hit = 0;
    answer.answered = ::SendMessageTimeoutW(answer.window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y),
                                            SMTO_ABORTIFHUNG | SMTO_BLOCK, kHitTestTimeoutMs, &hit) != 0;
    answer.hit = static_cast<LRESULT>(hit);
    return answer;
}

HWND MinimizeButtonOwner(const HitAnswer& answer)
{
    const bool own = answer.window && answer.window == answer.root;
    return own && answer.answered && answer.hit == HTMINBUTTON ? answer.root : nullptr;
}
