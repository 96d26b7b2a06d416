/*
 * The "More keys" dialog: OnInitDialog fits the frame to the window's DPI, fills the three fields
 * from the background object's key states and notes the held ones, then hands the focus to the
 * first field. OnOK reads the fields and refuses a key that takes typing or repeats a key Quellan
 * already uses. Otherwise it saves through the background object and re-shows the notes. The
 * dialog stays open when the keys could not be stored or a key is held elsewhere, so the user sees
 * why. Painting, dragging, scaling and screen-reader names follow the main dialog's way.
 */
#include "dialog/MoreKeysDlg.h"

#include "dialog/ButtonFaces.h"
#include "dialog/HotKeyField.h"
#include "dialog/TabOrder.h"
#include "framework/WinApp.h"
#include "resident/Tips.h"
#include "resident/WindowKeeper.h"

#include <oleacc.h>

#include <vector>

namespace {

// Field and note ids in kMoreKeyNames' order: index i of m_fields, the states, the key set and
// these arrays always means the same key.
constexpr int kFieldIds[] = {IDC_KEY_HIDE_FRONT, IDC_KEY_REVEAL_LAST, IDC_KEY_MENU};
constexpr int kNoteIds[] = {IDC_NOTE_HIDE_FRONT, IDC_NOTE_REVEAL_LAST, IDC_NOTE_MENU};
static_assert(std::size(kFieldIds) == std::size(kMoreKeyNames) && std::size(kNoteIds) == std::size(kMoreKeyNames));

// What each key is for, as a "Tip" says it: the main dialog's two, then
// these, in kMoreKeyNames' order.
constexpr const wchar_t* kPurposes[] = {L"show or put away its own window", L"hide or reveal the group",
                                        L"hide the window in front", L"bring back the last hidden",
                                        L"open the hidden windows at the pointer"};

// An empty key never matches, so any number of unset fields may stand side by side.
bool SameKey(StoredHotKey a, StoredHotKey b)
{
    return !a.IsEmpty() && a.virtualKey == b.virtualKey && a.flags == b.flags;
}

}  // namespace

CMoreKeysDlg::CMoreKeysDlg(CQuellanResident& resident, CWnd* parent)
    : CDialog(IDD_MORE_KEYS, parent), m_resident(resident)
{
}

CMoreKeysDlg::~CMoreKeysDlg() = default;

void CMoreKeysDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // m_fields has kMoreKeyNames' size, and the static_assert keeps kFieldIds that long, so every
    // field finds its id.
    for (std::size_t i = 0; i < m_fields.size(); ++i) DDX_Control(dx, kFieldIds[i], m_fields[i]);
    DDX_Control(dx, IDOK, m_btnSave);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_HELP_BUTTON, m_btnHelp);
    DDX_Control(dx, IDC_CLOSE, m_btnClose);
}

BEGIN_MESSAGE_MAP(CMoreKeysDlg, CDialog)
    msg::Paint<&CMoreKeysDlg::OnPaint>(),
    msg::LButtonDown<&CMoreKeysDlg::OnLButtonDown>(),
    msg::Command<&CMoreKeysDlg::OnButtonHelp>(IDC_HELP_BUTTON),
    msg::Command<&CMoreKeysDlg::OnButtonClose>(IDC_CLOSE),
    msg::Message<WM_DPICHANGED, &CMoreKeysDlg::OnDpiChanged>(),
END_MESSAGE_MAP()

BOOL CMoreKeysDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnHelp.SetWindowContextHelpId(IDH_KEYS_TOPIC);
    // Fit sets the frame's DPI first, since ApplyDpi reads Dpi() for the faces and the caption
    // buttons.
    m_frame.Fit(*this, DpiOfWindow(m_hWnd));
    ApplyDpi();
    const MoreKeyStates states = m_resident.MoreKeys();
    for (std::size_t i = 0; i < states.size(); ++i) m_fields[i].SetHotKey(states[i].key.virtualKey, states[i].key.flags);
    ShowStates(states);
    SetWindowText(kMoreKeysTitle);
    ArrangeTabOrder(m_hWnd, {m_btnHelp.m_hWnd, m_btnClose.m_hWnd});
    DescribeControls();
    m_fields[0].SetFocus();
    // FALSE keeps the system from moving the focus off the first field to the first tab stop.
    return FALSE;
}

CString CMoreKeysDlg::NoteText(std::size_t which) const
{
    return CWnd::FromHandle(::GetDlgItem(m_hWnd, kNoteIds[which]))->GetWindowText();
}

void CMoreKeysDlg::ShowStates(const MoreKeyStates& states)
{
    // A key that is no longer held gets an empty note, so a warning from an earlier save
    // disappears.
    for (std::size_t i = 0; i < states.size(); ++i)
        ::SetDlgItemTextW(m_hWnd, kNoteIds[i], states[i].held ? kNoteKeyHeld : L"");
}

MoreKeySet CMoreKeysDlg::KeysInFields() const
{
    MoreKeySet keys;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = KeyIn(m_fields[i]);
    return keys;
}

bool CMoreKeysDlg::Refuse(const MoreKeySet& keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CString tip = TypingKeyTip(keys[i]);
        if (tip.IsEmpty()) continue;
        Tell(tip);
        m_fields[i].SetFocus();
        return true;
    }
    // Every key Quellan registers, each at most once: a second registration
    // of one key would fail as if another program held it.
    std::vector<StoredHotKey> all{LoadStoredHotKey(kOwnWindowSection), LoadStoredHotKey(kGroupSection)};
    all.insert(all.end(), keys.begin(), keys.end());
    // Slots 0 and 1 hold the main dialog's two stored keys, and the fields' keys follow from
    // `first` (2). Each field's key is checked against every slot before it, so kPurposes[earlier]
    // names the purpose that has the key first. For example, if the second field repeats the group
    // key, i is 3 and earlier is 1, so the tip says "hide or reveal the group".
    const std::size_t first = all.size() - keys.size();
    for (std::size_t i = first; i < all.size(); ++i)
        for (std::size_t earlier = 0; earlier < i; ++earlier) {
            if (!SameKey(all[i], all[earlier])) continue;
            CString text;
            text.Format(kTipKeyUsedTwice, KeyName(all[i].virtualKey, all[i].flags).c_str(), kPurposes[earlier]);
            Tell(text);
            // i - first turns the slot back into its field's index.
            m_fields[i - first].SetFocus();
            return true;
        }
    return false;
}

void CMoreKeysDlg::OnOK()
{
    const MoreKeySet keys = KeysInFields();
    if (Refuse(keys)) return;
    const bool stored = m_resident.SaveMoreKeys(keys);
    // The states are read again after saving, so the notes show which keys registration found held
    // even when the file could not be written.
    const MoreKeyStates states = m_resident.MoreKeys();
    ShowStates(states);
    if (!stored) {
        CString text;
        text.Format(kTipMoreKeysNotStored, CWindowKeeper::TriedFiles().c_str());
        Tell(text);
        return;
    }
    // The dialog ends only when the keys were stored and no key is held.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].held) {
            // Saved, but the user should see which key waits to be free.
            m_fields[i].SetFocus();
            return;
        }
    CDialog::OnOK();
}

void CMoreKeysDlg::Tell(const CString& text)
{
    MessageBox(text, kTipCaption, MB_OK | MB_ICONINFORMATION);
}

void CMoreKeysDlg::OnButtonHelp()
{
    if (CWinApp* app = AfxGetApp()) m_help.Show(nullptr, app->m_strHelpPath, kHelpContextCommand, IDH_KEYS_TOPIC);
}

void CMoreKeysDlg::OnPaint()
{
    m_frame.Paint(*this);
}

void CMoreKeysDlg::ApplyDpi()
{
    for (CSkinButton* button : {&m_btnSave, &m_btnCancel}) SetFaces(*button, kTextButtonFaces, Dpi());
    SetFaces(m_btnClose, kCloseFaces, Dpi());
    SetFaces(m_btnHelp, kHelpFaces, Dpi());
    m_frame.PlaceCaptionButtons(*this, m_btnClose, &m_btnHelp);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CMoreKeysDlg::OnDpiChanged(WPARAM dpis, LPARAM suggested)
{
    if (m_frame.TakeDpiChange(*this, dpis, suggested, {})) ApplyDpi();
    return 0;
}

// A press on the dialog's own surface moves the window as its caption would.
void CMoreKeysDlg::OnLButtonDown(UINT, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}

void CMoreKeysDlg::DescribeControls()
{
    // A deque keeps each face at its address while more are added. The hot-key fields take their
    // visible labels as their names.
    for (CSkinButton* button : {&m_btnSave, &m_btnCancel, &m_btnHelp, &m_btnClose})
        m_accessibleFaces.emplace_back().Attach(*button, {button->GetWindowText().GetString(), ROLE_SYSTEM_PUSHBUTTON},
                                                &m_com);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_accessibleFaces.emplace_back().Attach(m_fields[i], {kMoreKeyLabels[i], ROLE_SYSTEM_HOTKEYFIELD}, &m_com);
}
