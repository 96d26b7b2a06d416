#include "pellix/ChordEngine.h"

#include "pellix/Desktop.h"

namespace pellix {
namespace {

constexpr UINT WM_PELLIX_CHORD = WM_APP + 1;

// The engine whose hook is installed. The hook procedure has no context of
// its own; there is one engine per process.
ChordEngine* g_watching = nullptr;

HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

ChordEngine::Watch::Watch(ChordEngine& engine)
    : window(ThisModule(), engine), hook(WH_MOUSE_LL, &ChordEngine::MouseHook, ThisModule(), 0)
{
}

ChordEngine::~ChordEngine()
{
    Stop();
    ShowHidden();
}

bool ChordEngine::Start()
{
    if (m_watch)
        return true;
    auto watch = std::make_unique<Watch>(*this);
    if (!watch->window || !watch->hook)
        return false;
    m_detector.Reset();
    m_watch = std::move(watch);
    g_watching = this;
    return true;
}

bool ChordEngine::Stop()
{
    if (!m_watch)
        return false;
    g_watching = nullptr;
    m_watch.reset();
    return true;
}

void ChordEngine::SetAction(Action action, bool on)
{
    m_actions = on ? (m_actions | action) : (m_actions & ~static_cast<unsigned>(action));
}

void ChordEngine::ShowHidden()
{
    ShowWindowsAgain(m_ledger.TakeAll());
}

LRESULT ChordEngine::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PELLIX_CHORD) {
        // Nothing may unwind into user32; a chord that ran out of memory is lost.
        try {
            OnChord();
        } catch (...) {
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ChordEngine::MouseHook(int code, WPARAM message, LPARAM info)
{
    if (code == HC_ACTION && g_watching)
        g_watching->OnMouse(message);
    return CallNextHookEx(nullptr, code, message, info);
}

void ChordEngine::OnMouse(WPARAM message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (m_detector.Press(message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right))
            PostMessageW(m_watch->window.Handle(), WM_PELLIX_CHORD, 0, 0);
        break;
    case WM_LBUTTONUP:
        m_detector.Release(MouseButton::Left);
        break;
    case WM_RBUTTONUP:
        m_detector.Release(MouseButton::Right);
        break;
    default:
        break;
    }
}

// The first chord hides, the next shows again what the first hid. A chord
// that found nothing to hide leaves nothing to show, so the one after it
// hides again.
void ChordEngine::OnChord()
{
    if (!m_ledger.Empty()) {
        ShowHidden();
        return;
    }
    for (const HiddenWindow& window : HideWindows(PickWindows(ScanTopLevelWindows(), m_actions)))
        m_ledger.Record(window);
}

}  // namespace pellix
