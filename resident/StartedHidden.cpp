#include "resident/StartedHidden.h"

void CStartedHidden::Start(HWND window, const ProgramStart& start, std::unique_ptr<CLaterAnswer> later)
{
    ++m_taken;
    m_window = window;
    std::wstring failure;
    std::unique_ptr<CRunWatch> watch = CRunWatch::Start(start, later, failure);
    if (!watch) return later->Give({kExitNotStarted, failure});
    m_watches.push_back(std::move(watch));
    KeepTimer();
}

void CStartedHidden::Stop()
{
    m_watches.clear();
    KeepTimer();
}

void CStartedHidden::Note(HWND window)
{
    for (const auto& watch : m_watches) watch->Note(window);
}

void CStartedHidden::OnTimer()
{
    // By index: a hide writes the settings file and draws the lists, and the
    // watches are looked up again after each.
    for (size_t i = 0; i < m_watches.size(); ++i)
        for (HWND window : m_watches[i]->TakeShown()) {
            const CommandAnswer answer = m_hide(window);
            // A window gone or out of sight by the time it is hidden is no answer.
            if (answer.exitCode != kExitNoMatch && i < m_watches.size()) m_watches[i]->Answer(answer);
        }
    std::erase_if(m_watches, [](const std::unique_ptr<CRunWatch>& watch) {
        if (!watch->Over()) return false;
        watch->AnswerNoWindow();
        return true;
    });
    KeepTimer();
}

// The look runs while a watch lasts: it also ends the watch in time.
void CStartedHidden::KeepTimer()
{
    const bool wanted = m_window && Active();
    if (wanted == m_timerOn) return;
    if (wanted)
        m_timerOn = ::SetTimer(m_window, kTimerId, kLookMs, nullptr) != 0;
    else
        m_timerOn = !::KillTimer(m_window, kTimerId);
}
