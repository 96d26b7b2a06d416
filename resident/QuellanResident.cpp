#include "resident/QuellanResident.h"

#include "framework/WinApp.h"
#include "res/resource.h"
#include "tray/TrayMenu.h"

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
    msg::Void<CQuellanResident::kTrayIconMessage, &CQuellanResident::OnTrayIcon>(),
    msg::Message<CWindowKeeper::kWindowAppearedMessage, &CQuellanResident::OnWindowAppeared>(),
    msg::Message<CRightClickMinimize::kPressMessage, &CQuellanResident::OnRightPress>(),
END_MESSAGE_MAP()

CQuellanResident::CQuellanResident(WindowAsking asking) : m_keeper(std::move(asking), *this) {}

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

// A later start from a normal prompt reaches a run with administrator
// rights with its show request and command line, and the shell with the
// icon's clicks and a new taskbar's word.
void CQuellanResident::AllowFromLowerProcesses()
{
    for (UINT message : {WM_QUELLAN_SHOW, static_cast<UINT>(WM_COPYDATA), m_tray.TaskbarCreatedMessage(), kTrayMessage})
        m_messageFilter->Allow(m_hWnd, message);
}

bool CQuellanResident::Start()
{
    if (m_started) return true;
    if (!CreateOwnWindow()) return false;
    m_started = true;
    AllowFromLowerProcesses();
    Tell(m_hotKeys.Start(m_hWnd));
    m_hook.starthook();
    m_keeper.Start(m_hWnd);
    m_rightClick.Start(m_hWnd);
    // Added once the dialog is set up, always before it shows: a posted
    // message comes before the modal loop finds its queue empty and shows
    // the dialog. (Under Wine the shell's first icon brings up a window of
    // its own, which, coming after the dialog, would take it the keyboard;
    // a timer's turn came before or after the show by how long the set-up
    // took.)
    if (!PostMessage(kTrayIconMessage)) m_tray.Start(m_hWnd);
    // Titled last: a later start hands its command to the window of this
    // title, and the set-up above may let sent messages in (the chord
    // library's start waits on its own thread) before the keeper knows what
    // an earlier run hid.
    SetWindowText(kResidentWindowTitle);
    return true;
}

void CQuellanResident::Stop()
{
    if (!m_started) return;
    m_started = false;
    m_view = nullptr;
    ReadyForExit();
    m_rightClick.Stop();
    m_hook.stophook();
    m_tray.Remove();
    m_keeper.Stop();
    DestroyWindow();
}

CString CQuellanResident::Attach(CResidentView& view)
{
    m_view = &view;
    m_viewAsked = false;
    const CString untold = m_untold;
    m_untold = CString();
    return untold;
}

void CQuellanResident::Detach()
{
    m_view = nullptr;
    m_keeper.ListsShown(false);
}

void CQuellanResident::SaveOwnWindowKey(StoredHotKey key)
{
    Tell(m_hotKeys.SaveOwnWindowKey(key));
}

void CQuellanResident::SaveGroupKey(StoredHotKey key, const std::vector<int>& visibleIndices)
{
    const bool stored = m_keeper.SaveGroup(visibleIndices);
    Tell(m_hotKeys.SaveGroupKey(key, stored));
}

void CQuellanResident::SetChordSwitch(int which, bool on)
{
    const int state = on ? 1 : 0;
    if (which == 1) m_hook.SetCheck1(state);
    if (which == 2) m_hook.SetCheck2(state);
    if (which == 3) m_hook.SetCheck3(state);
}

void CQuellanResident::ShowLists(const CWindowCatalogue& catalogue)
{
    if (m_view) m_view->ShowLists(catalogue);
}

// The shell takes a new tip by a message to another process that waits for
// its answer (under Wine, as long as a whole refresh of the lists at 1000
// windows): the tip follows once the command's lists are drawn, one update
// for any number of changes meanwhile.
void CQuellanResident::HiddenCountChanged()
{
    if (m_trayTipPosted) return;
    m_trayTipPosted = m_hWnd && PostMessage(kTrayTipMessage) != FALSE;
    if (!m_trayTipPosted) OnTrayTip();
}

void CQuellanResident::OnTrayTip()
{
    m_trayTipPosted = false;
    m_tray.UpdateTip();
}

// Told by the view; kept until one is up, one line each.
void CQuellanResident::Tell(const CString& text)
{
    if (text.IsEmpty()) return;
    if (m_view)
        m_view->Tell(text);
    else
        m_untold = m_untold.IsEmpty() ? text : m_untold + L"\n" + text;
}

void CQuellanResident::ShowView()
{
    if (m_view)
        m_view->ShowInFront();
    else
        m_viewAsked = true;
}

BOOL CQuellanResident::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (!m_tray.TakeTaskbarCreated(message)) return CWnd::OnWndMsg(message, wp, lp, result);
    *result = 0;
    return TRUE;
}

void CQuellanResident::OnHotKey(int id, UINT, UINT)
{
    if (id == IDHK_OWN_WINDOW && m_view) m_view->ToggleShown();
    if (id == IDHK_OWN_WINDOW && !m_view) ShowView();
    if (id == IDHK_WINDOW_GROUP) m_keeper.ToggleGroup();
    if (id == IDHK_HIDE_FRONT) m_keeper.HideFront();
    if (id == IDHK_REVEAL_LAST) RevealLast();
    if (id == IDHK_HIDDEN_MENU) OpenHiddenMenu();
}

LRESULT CQuellanResident::OnWindowAppeared(WPARAM, LPARAM window)
{
    m_keeper.OnWindowAppeared(reinterpret_cast<HWND>(window));
    return 0;
}

// A click or Enter on the icon shows the dialog, also when its own hot key
// toggled it away; a right click or the menu key opens the menu where the
// shell says.
LRESULT CQuellanResident::OnTrayNotify(WPARAM anchor, LPARAM event)
{
    if (LOWORD(event) == NIN_SELECT || LOWORD(event) == NIN_KEYSELECT) ShowView();
    if (LOWORD(event) == WM_CONTEXTMENU)
        OpenTrayMenu({static_cast<short>(LOWORD(anchor)), static_cast<short>(HIWORD(anchor))});
    return 0;
}

// The menu belongs to the view's window while there is one: the window the
// user works in, so the menu takes the keys typed over it.
// A menu belongs to the view's window while there is one: the window the
// user works in, so the menu takes the keys typed over it.
HWND CQuellanResident::MenuOwner() const
{
    return m_view && m_view->MenuOwner() ? m_view->MenuOwner() : m_hWnd;
}

void CQuellanResident::OpenTrayMenu(POINT at)
{
    CString tip;
    const UINT command = m_tray.RunMenu(MenuOwner(), at, tip);
    Tell(tip);
    if (command == kTrayShowDialog) ShowView();
    if (command == kTrayHelp)
        if (CWinApp* app = AfxGetApp()) m_help.Show(nullptr, app->m_strHelpPath, kHelpContextCommand, IDH_TRAY_TOPIC);
    if (command == kTrayMoreKeys) OpenMoreKeys();
    if (command == kTrayExit && m_view) m_view->EndProgram();
    m_exitAsked = m_exitAsked || (command == kTrayExit && !m_view);
}

// Where the pointer is, ready for the arrow keys and Enter.
void CQuellanResident::OpenHiddenMenu()
{
    POINT at{};
    ::GetCursorPos(&at);
    m_tray.RunHiddenMenu(MenuOwner(), at);
}

LRESULT CQuellanResident::OnRightPress(WPARAM click, LPARAM point)
{
    m_rightClick.OnPress(click, point);
    return 0;
}

LRESULT CQuellanResident::OnShowRequest(WPARAM what, LPARAM)
{
    ShowView();
    if (what == kShowMoreKeys) OpenMoreKeys();
    return 0;
}

// Whoever hid last comes back first: the chord's windows (all it hid, as its
// next chord would show them) when it hid after the last of the list.
void CQuellanResident::RevealLast()
{
    const CHandleArray& hidden = m_keeper.Catalogue().HiddenWindows();
    const std::uint64_t listed = hidden.GetCount() > 0 ? m_keeper.Catalogue().HiddenAt(hidden[hidden.GetCount() - 1]) : 0;
    const unsigned long long chord = m_hook.HiddenSince();
    if (chord != 0 && chord >= listed)
        m_hook.UseForExit();
    else
        m_keeper.RevealLast();
}

void CQuellanResident::OpenMoreKeys()
{
    if (m_view) m_view->OpenMoreKeys();
}

LRESULT CQuellanResident::OnCopyData(WPARAM sender, LPARAM data)
{
    return m_channel.Answer(
        sender, data, [this](const WindowCommand& command) { return RunCommand(command); },
        [this](const WindowCommand& command, std::unique_ptr<CLaterAnswer> later) {
            m_keeper.RunProgramHidden(command.start, std::move(later));
        });
}

CommandAnswer CQuellanResident::RunCommand(const WindowCommand& command)
{
    CommandAnswer answer = m_keeper.RunWindowCommand(command);
    // A key set is in force at once; one another program holds stays
    // stored and is said so.
    if (command.kind == WindowCommand::Key && command.key.kind == KeyCommand::Set && answer.exitCode == kExitDone)
        if (const CString held = m_hotKeys.RegisterMoreKeys(); !held.IsEmpty()) answer.output += held.Str() + L"\n";
    if (command.kind == WindowCommand::RightClickMinimize && answer.exitCode == kExitDone)
        m_rightClick.Apply(command.on);
    // The chord's hidden windows come back with the rest.
    if (command.kind == WindowCommand::RevealAll) m_hook.UseForExit();
    if (command.kind == WindowCommand::Show || command.kind == WindowCommand::Open) ShowView();
    // After the answer: the dialog runs a loop of its own.
    if (command.kind == WindowCommand::MoreKeys) PostMessage(WM_QUELLAN_SHOW, kShowMoreKeys);
    return answer;
}
