// The background object's start, end, window and view. The lists' refresh is
// in ResidentLists.cpp, the rules in ResidentRules.cpp, the hot keys in
// ResidentHotKeys.cpp, the icon in ResidentTray.cpp, the command lines of
// later starts in ResidentCommands.cpp.
#include "resident/QuellanResident.h"

#include "resident/RefusalText.h"
#include "resident/Tips.h"
#include "framework/WinApp.h"

namespace {

// The window's class runs only the default procedure until the object takes
// the window over; registered once for the process.
bool RegisterResidentClass()
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = kResidentWindowClass;
    return ::RegisterClassExW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

BEGIN_MESSAGE_MAP(CQuellanResident, CWnd)
    msg::Timer<&CQuellanResident::OnTimer>(),
    msg::HotKey<&CQuellanResident::OnHotKey>(),
    msg::Message<WM_QUELLAN_SHOW, &CQuellanResident::OnShowRequest>(),
    msg::Message<WM_COPYDATA, &CQuellanResident::OnCopyData>(),
    msg::Message<CQuellanResident::kTrayMessage, &CQuellanResident::OnTrayNotify>(),
    msg::Void<CQuellanResident::kTrayTipMessage, &CQuellanResident::OnTrayTip>(),
    msg::Message<CQuellanResident::kWindowAppearedMessage, &CQuellanResident::OnWindowAppeared>(),
END_MESSAGE_MAP()

CQuellanResident::CQuellanResident(WindowAsking asking) : m_catalogue(std::move(asking)) {}

CQuellanResident::~CQuellanResident()
{
    Stop();
}

// A top-level window, never shown: a new taskbar's word goes to top-level
// windows only, so a message-only window would lose the icon.
bool CQuellanResident::CreateOwnWindow()
{
    return RegisterResidentClass() &&
           CreateEx(WS_EX_TOOLWINDOW, kResidentWindowClass, L"", WS_POPUP, RECT{0, 0, 0, 0}, nullptr, 0);
}

bool CQuellanResident::Start()
{
    if (m_started) return true;
    if (!CreateOwnWindow()) return false;
    m_started = true;
    for (UINT message : {WM_QUELLAN_SHOW, static_cast<UINT>(WM_COPYDATA)}) m_messageFilter->Allow(m_hWnd, message);
    StartHotKeys();
    m_hook.starthook();
    // What an earlier run hid and never revealed (it may have been killed).
    m_catalogue.RestoreHiddenWindows();
    StartRules();
    UpdateLists(ListsAway());
    StartTrayIcon();
    // Titled last: a later start hands its command to the window of this
    // title, and the set-up above may let sent messages in (the chord
    // library's start waits on its own thread) before the catalogue knows
    // what an earlier run hid.
    SetWindowText(kResidentWindowTitle);
    return true;
}

void CQuellanResident::Stop()
{
    if (!m_started) return;
    m_started = false;
    m_view = nullptr;
    ReadyForExit();
    m_hook.stophook();
    m_tray.Remove();
    m_appearEvents.Stop();
    DestroyWindow();
}

CString CQuellanResident::Attach(CResidentView& view)
{
    m_view = &view;
    const CString tip = m_startTip;
    m_startTip = CString();
    return tip;
}

void CQuellanResident::Detach()
{
    m_view = nullptr;
    KeepRefreshTimer(true);
}

void CQuellanResident::SetChordSwitch(int which, bool on)
{
    const int state = on ? 1 : 0;
    if (which == 1) m_hook.SetCheck1(state);
    if (which == 2) m_hook.SetCheck2(state);
    if (which == 3) m_hook.SetCheck3(state);
}

void CQuellanResident::ReadyForExit()
{
    m_hook.UseForExit();
}

void CQuellanResident::Tell(const CString& text)
{
    if (text.IsEmpty()) return;
    if (m_view)
        m_view->Tell(text);
    else
        m_startTip = m_startTip.IsEmpty() ? text : m_startTip + L"\n" + text;
}

std::wstring CQuellanResident::TriedFiles()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileWritePathsText().Str() : std::wstring();
}

void CQuellanResident::TellNotRecorded()
{
    CString text;
    text.Format(kTipNotRecorded, TriedFiles().c_str());
    Tell(text);
}

void CQuellanResident::TellRefused(bool hiding)
{
    Tell(RefusedText(m_catalogue.Refused(), hiding ? kTipNotHiddenHigherRights : kTipNotRevealedHigherRights));
}

void CQuellanResident::ShowView()
{
    if (m_view) m_view->ShowInFront();
}

BOOL CQuellanResident::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (!m_tray.IsTaskbarCreated(message)) return CWnd::OnWndMsg(message, wp, lp, result);
    m_tray.OnTaskbarCreated();
    *result = 0;
    return TRUE;
}
