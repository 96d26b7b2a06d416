#include "pellix/ChordEngine.h"

#include "pellix/ChordJournalFile.h"
#include "pellix/Desktop.h"
#include "pellix/ScopedHook.h"

namespace pellix {
namespace {

constexpr UINT WM_PELLIX_CHORD = WM_APP + 1;

// The engine whose hook is installed. The hook procedure has no context of
// its own; there is one engine per process, and its hook runs on its thread.
ChordEngine* g_watching = nullptr;

HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

// A run that was killed or crashed left its windows hidden: show those that
// are still the same windows and still hidden, as its exit would have done.
void ShowWhatAGoneRunLeftHidden()
{
    const auto journal = ReadChordJournal();
    if (!journal || RunLives(journal->run))
        return;
    ShowWindowsAgain(journal->windows, ShowOnly::SameWindowStillHidden);
    RemoveChordJournal();
}

// The record is written before anything is hidden, and whole; a record of
// another run that still lives is never written over.
bool RecordBeforeHiding(const std::vector<HiddenWindow>& windows)
{
    const RunId self = ThisRun();
    const auto earlier = ReadChordJournal();
    if (earlier && earlier->run != self && !earlier->windows.empty()) {
        if (RunLives(earlier->run))
            return false;
        ShowWhatAGoneRunLeftHidden();
    }
    return WriteChordJournal({self, windows});
}

}  // namespace

class ChordEngine::Watch final : public LoopThread::Resident {
public:
    explicit Watch(ChordEngine& engine)
        : m_window(ThisModule(), engine), m_hook(WH_MOUSE_LL, &ChordEngine::MouseHook, ThisModule(), 0)
    {
        engine.m_window = m_window.Handle();
        g_watching = &engine;
    }
    ~Watch() override { g_watching = nullptr; }

    bool Ready() const { return m_window && m_hook; }

private:
    MessageWindow m_window;
    ScopedHook m_hook;
};

ChordEngine::~ChordEngine()
{
    Stop();
    ShowHidden();
}

bool ChordEngine::Start()
{
    if (m_thread)
        return true;
    {
        std::lock_guard lock(m_lock);
        ShowWhatAGoneRunLeftHidden();
    }
    auto thread = std::make_unique<LoopThread>([this]() -> std::unique_ptr<LoopThread::Resident> {
        auto watch = std::make_unique<Watch>(*this);
        return watch->Ready() ? std::move(watch) : nullptr;
    });
    if (!*thread)
        return false;
    m_thread = std::move(thread);
    return true;
}

// What the detector has seen stays: each press checks it against the real
// buttons, so a release missed while stopped cannot make a chord later.
bool ChordEngine::Stop()
{
    if (!m_thread)
        return false;
    m_thread.reset();
    return true;
}

void ChordEngine::SetAction(Action action, bool on)
{
    if (on)
        m_actions |= action;
    else
        m_actions &= ~static_cast<unsigned>(action);
}

void ChordEngine::ShowHidden()
{
    std::lock_guard lock(m_lock);
    ShowHiddenLocked();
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
    case WM_RBUTTONDOWN: {
        const MouseButton button = message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right;
        if (m_detector.Press(button, ButtonReallyDown(OtherButton(button))))
            PostMessageW(m_window, WM_PELLIX_CHORD, 0, 0);
        break;
    }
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
    std::lock_guard lock(m_lock);
    if (m_ledger.Empty())
        HideChosenWindows();
    else
        ShowHiddenLocked();
}

// When the record cannot be written, nothing is hidden.
void ChordEngine::HideChosenWindows()
{
    const std::vector<HiddenWindow> windows = IdentifyWindows(PickWindows(ScanTopLevelWindows(), m_actions));
    if (windows.empty() || !RecordBeforeHiding(windows))
        return;
    for (const HiddenWindow& window : windows)
        m_ledger.Record(window);
    HideWindows(windows);
}

void ChordEngine::ShowHiddenLocked()
{
    const std::vector<HiddenWindow> windows = m_ledger.TakeAll();
    if (windows.empty())
        return;
    ShowWindowsAgain(windows, ShowOnly::SameWindow);
    const auto journal = ReadChordJournal();
    if (journal && journal->run == ThisRun())
        RemoveChordJournal();
}

}  // namespace pellix
