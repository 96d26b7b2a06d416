// The two hot keys: loading them into their fields, saving and registering
// them, the window group, and what a press does.
#include "dialog/QuellanDlg.h"

#include "catalogue/Catalogue.h"
#include "catalogue/GroupRecords.h"
#include "catalogue/HotKeyName.h"
#include "catalogue/RowPos.h"
#include "catalogue/Tips.h"
#include "catalogue/WindowGroup.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kOwnWindowSection[] = L"HotKey";
constexpr wchar_t kGroupSection[] = L"HotKeyWindow";
constexpr wchar_t kVirtualKeyEntry[] = L"vk";
constexpr wchar_t kFlagsEntry[] = L"sk";

UINT ReadProfileInt(const wchar_t* section, const wchar_t* entry)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(section, entry, 0) : 0;
}

bool WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileInt(section, entry, value);
}

void LoadHotKey(CHotKeyCtrl& field, const wchar_t* section)
{
    const UINT virtualKey = ReadProfileInt(section, kVirtualKeyEntry);
    const UINT flags = ReadProfileInt(section, kFlagsEntry);
    field.SendMessage(HKM_SETHOTKEY, ((flags & 0xFF) << 8) | (virtualKey & 0xFF), 0);
}

// A combination this program has registered on one of its windows.
struct Registration {
    HWND window;
    int id;
    UINT modifiers;
    UINT virtualKey;
    bool operator==(const Registration&) const = default;
};

// What this program holds. Windows refuses a combination that is held even
// to the window and id that hold it (the same key saved twice); that is no
// conflict.
std::vector<Registration> g_registrations;

// Whether anyone holds the combination: the system refuses it to us then.
bool HeldByAnyone(UINT modifiers, UINT virtualKey)
{
    constexpr int kProbeId = 0xBFFF;
    if (!::RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey))
        return true;
    ::UnregisterHotKey(nullptr, kProbeId);
    return false;
}

// Keeps the list true: a window's keys end with it, and where a new
// registration of an id replaces the earlier one (Wine does), that one is
// free again.
void ForgetReleased(const Registration& latest)
{
    std::erase_if(g_registrations, [&](const Registration& r) {
        if (!::IsWindow(r.window))
            return true;
        return r.window == latest.window && r.id == latest.id && !(r == latest) &&
               !HeldByAnyone(r.modifiers, r.virtualKey);
    });
}

// Registers the combination, or finds that this window already holds it under
// this id; false when it is anyone else's.
bool Register(HWND window, int id, UINT modifiers, UINT virtualKey)
{
    const Registration wanted{window, id, modifiers, virtualKey};
    if (!::RegisterHotKey(window, id, modifiers, virtualKey))
        return window && std::find(g_registrations.begin(), g_registrations.end(), wanted) != g_registrations.end();
    if (window && std::find(g_registrations.begin(), g_registrations.end(), wanted) == g_registrations.end())
        g_registrations.push_back(wanted);
    ForgetReleased(wanted);
    return true;
}

std::wstring KeyName(WORD virtualKey, WORD flags)
{
    std::wstring key = StandardKeyName(virtualKey);
    if (key.empty() && virtualKey != 0) {
        const UINT scanCode = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
        const LONG lParam = static_cast<LONG>((scanCode << 16) | ((flags & HOTKEYF_EXT) ? (1u << 24) : 0));
        wchar_t name[64] = {};
        if (scanCode != 0 && ::GetKeyNameTextW(lParam, name, 64) > 0)
            key = name;
        else
            key = L"Key " + std::to_wstring(virtualKey);
    }
    return HotKeyName(flags, key);
}

// Stores the field's key under `section` and registers it on the main window;
// a Save that did not fully succeed is told in a "Tip" box owned by `owner`
// (before anything else happens to the dialog).
void SaveAndRegister(CWnd& owner, const CHotKeyCtrl& field, const wchar_t* section, int registrationId)
{
    WORD virtualKey = 0, flags = 0;
    field.GetHotKey(virtualKey, flags);
    bool stored = WriteProfileInt(section, kFlagsEntry, flags);
    stored = WriteProfileInt(section, kVirtualKeyEntry, virtualKey) && stored;
    CWnd* main = AfxGetMainWnd();
    const bool registered =
        Register(main ? main->GetSafeHwnd() : nullptr, registrationId, HotKeyFlagsToModifiers(flags), virtualKey);

    // An empty field registers nothing worth telling about.
    const bool conflict = !registered && virtualKey != 0;
    if (stored && !conflict)
        return;
    const std::wstring name = KeyName(virtualKey, flags);
    CString text, line;
    if (!stored)
        text.Format(kTipKeyNotStored, name.c_str());
    if (conflict) {
        line.Format(kTipKeyNotRegistered, name.c_str());
        text = text.IsEmpty() ? line : text + L"\n" + line;
    }
    owner.MessageBox(text, kTipCaption, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

UINT HotKeyFlagsToModifiers(UINT flags)
{
    UINT modifiers = 0;
    if (flags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    if (flags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    return modifiers;
}

void CQuellanDlg::LoadHotKeys()
{
    LoadHotKey(m_hotKeyWindow, kOwnWindowSection);
    LoadHotKey(m_hotKeyGroup, kGroupSection);
}

void CQuellanDlg::OnSaveHotKey()
{
    SaveAndRegister(*this, m_hotKeyWindow, kOwnWindowSection, IDHK_OWN_WINDOW);
    CDialog::OnOK();
}

void CQuellanDlg::OnSaveGroupHotKey()
{
    m_groupWindows.RemoveAll();
    g_groupRecords.RemoveAll();
    int row = m_listVisible.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    while (row >= 0) {
        const int next = m_listVisible.GetNextItem(row, LVNI_SELECTED);
        const int index = RowPos(m_listVisible, row);
        if (!g_visibleWindows.IsIndex(index)) break;
        m_groupWindows.Add(g_visibleWindows[index]);
        row = next;
    }
    g_groupRecords.SetSize(m_groupWindows.GetCount());
    SaveAndRegister(*this, m_hotKeyGroup, kGroupSection, IDHK_WINDOW_GROUP);
}

void CQuellanDlg::OnHotKey(int id, UINT, UINT)
{
    if (id == IDHK_OWN_WINDOW) ToggleDialogShown();
    else if (id == IDHK_WINDOW_GROUP) ToggleWindowGroup();
}

// A press hides the group; the next one brings back exactly what it hid. A
// group saved in between takes its turn after that: hidden windows are never
// forgotten.
void CQuellanDlg::ToggleWindowGroup()
{
    if (m_groupHidden.IsEmpty()) HideWindowGroup(m_groupWindows, m_groupHidden);
    else RevealWindowGroup(m_groupHidden);
    OnUpdateLists();
}
