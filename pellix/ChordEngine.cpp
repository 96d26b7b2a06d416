#include "pellix/ChordEngine.h"

#include "pellix/Desktop.h"

namespace pellix {
namespace {

constexpr UINT WM_PELLIX_CHORD = WM_APP + 1;
constexpr UINT WM_PELLIX_RECOVER = WM_APP + 2;
constexpr UINT WM_PELLIX_SHOW = WM_APP + 3;

HINSTANCE ThisModule()
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

// The worker's window, made and destroyed on the worker.
class ChordEngine::Desk final : public LoopThread::Resident {
public:
    explicit Desk(ChordEngine& engine) : m_window(ThisModule(), engine) { engine.m_workerWindow = m_window.Handle(); }

    bool Ready() const { return static_cast<bool>(m_window); }

private:
    MessageWindow m_window;
};

ChordEngine::ChordEngine() : m_journal(ChordJournalFile::OfThisProcess()) {}

// The watch goes first, so nothing is posted to a worker that has gone; the
// worker carries out what was posted before it ends.
ChordEngine::~ChordEngine()
{
    Stop();
    WatchRightClicks(nullptr, 0);
    ShowHidden();
    m_worker.reset();
}

bool ChordEngine::StartWorker()
{
    auto worker = std::make_unique<LoopThread>([this]() -> std::unique_ptr<LoopThread::Resident> {
        auto desk = std::make_unique<Desk>(*this);
        return desk->Ready() ? std::move(desk) : nullptr;
    });
    if (!*worker)
        return false;
    m_worker = std::move(worker);
    return true;
}

bool ChordEngine::Start()
{
    if (m_watch)
        return true;
    if (!m_worker && !StartWorker())
        return false;
    SendMessageW(m_workerWindow, WM_PELLIX_RECOVER, 0, 0);
    auto watch = std::make_unique<LoopThread>([this]() -> std::unique_ptr<LoopThread::Resident> {
        auto resident = std::make_unique<MouseWatch>(ThisModule(), m_detector, m_actions, m_workerWindow,
                                                     WM_PELLIX_CHORD, m_rightClicks);
        return resident->Ready() ? std::move(resident) : nullptr;
    });
    if (!*watch)
        return false;
    m_watch = std::move(watch);
    return true;
}

bool ChordEngine::Stop()
{
    if (!m_watch)
        return false;
    m_watch.reset();
    return true;
}

void ChordEngine::SetAction(Action action, bool on)
{
    if (on)
        m_actions |= action;
    else
        m_actions &= ~static_cast<unsigned>(action);
}

void ChordEngine::WatchRightClicks(HWND target, UINT message)
{
    m_rightClicks.message = message;
    m_rightClicks.target = target;
    // A release held for a press nobody will judge goes on to its window.
    if (!target && m_rightClicks.gate.Close()) SendRightRelease();
}

void ChordEngine::AnswerRightClick(std::uint32_t click, bool keep)
{
    if (m_rightClicks.gate.Answer(click, keep)) SendRightRelease();
}

// Nothing was ever hidden without the worker.
void ChordEngine::ShowHidden()
{
    if (m_worker)
        SendMessageW(m_workerWindow, WM_PELLIX_SHOW, 0, 0);
}

LRESULT ChordEngine::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message < WM_PELLIX_CHORD || message > WM_PELLIX_SHOW)
        return DefWindowProcW(window, message, wParam, lParam);
    // Nothing may unwind into user32; work that ran out of memory is lost.
    try {
        if (message == WM_PELLIX_CHORD)
            OnChord(static_cast<unsigned>(wParam));
        else if (message == WM_PELLIX_RECOVER)
            m_journal.ShowWhatAGoneRunLeftHidden();
        else
            ShowHiddenWindows();
    } catch (...) {
    }
    return 0;
}

// The first chord hides, the next shows again what the first hid. A chord
// that found nothing to hide leaves nothing to show, so the one after it
// hides again. It hides what the switches chose when it was pressed.
void ChordEngine::OnChord(unsigned actions)
{
    if (m_ledger.Empty())
        HideChosenWindows(actions);
    else
        ShowHiddenWindows();
}

// When the record cannot be written, nothing is hidden.
void ChordEngine::HideChosenWindows(unsigned actions)
{
    const store::CloakProbe cloak;
    const std::vector<HiddenWindow> windows = IdentifyWindows(PickWindows(ScanTopLevelWindows(cloak), actions));
    if (windows.empty() || m_journal.RecordBeforeHiding({ThisRun(), windows}) != ChordJournalFile::Recorded::Written)
        return;
    for (const HiddenWindow& window : windows)
        m_ledger.Record(window);
    HideWindows(windows);
    m_hiddenSince = GetTickCount64();
}

void ChordEngine::ShowHiddenWindows()
{
    const std::vector<HiddenWindow> windows = m_ledger.TakeAll();
    m_hiddenSince = 0;
    if (windows.empty())
        return;
    ShowWindowsAgain(windows, ShowOnly::SameWindow);
    m_journal.RemoveRecordOf(ThisRun());
}

}  // namespace pellix
