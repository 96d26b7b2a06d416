// "More keys": sets the keys beyond the main dialog's two (hide the window
// in front, bring back the last hidden, the hidden windows at the pointer),
// in the main dialog's skin, scale and keyboard and screen-reader access. A
// key that Windows or another program holds is told beside its field and
// stays saved, so that it works once freed.
#pragma once
#include "catalogue/MoreKeys.h"
#include "controls/SkinButton.h"
#include "dialog/SkinFrame.h"
#include "framework/AccessibleFace.h"
#include "framework/ComApartment.h"
#include "framework/Dialog.h"
#include "framework/HotKeyCtrl.h"
#include "resident/HelpViewer.h"
#include "resident/QuellanResident.h"

#include <array>
#include <deque>

inline constexpr wchar_t kMoreKeysTitle[] = L"More keys";
// Each key's label, in kMoreKeyNames' order: also its name for screen readers.
inline constexpr const wchar_t* kMoreKeyLabels[] = {L"Hide the window in front", L"Bring back the last hidden",
                                                    L"Hidden windows at the pointer"};
// Beside a field whose key Windows or another program holds.
inline constexpr wchar_t kNoteKeyHeld[] =
    L"Windows or another program holds this key. It stays saved: press Save again once it is free.";

class CMoreKeysDlg : public CDialog {
public:
    CMoreKeysDlg(CQuellanResident& resident, CWnd* parent);
    ~CMoreKeysDlg() override;

    // What tests look at and drive, in kMoreKeyNames' order.
    CHotKeyCtrl& KeyField(std::size_t which) { return m_fields[which]; }
    CString NoteText(std::size_t which) const;
    UINT Dpi() const { return m_frame.Dpi(); }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    // Save (the default button, and Enter): stores the keys and registers
    // them; the dialog stays while a key is held elsewhere.
    void OnOK() override;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnButtonHelp();
    void OnButtonClose() { OnCancel(); }
    LRESULT OnDpiChanged(WPARAM dpis, LPARAM suggested);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyDpi();
    void DescribeControls();
    void ShowStates(const MoreKeyStates& states);
    MoreKeySet KeysInFields() const;
    // A key that takes typing, or one Quellan already uses for another
    // purpose: told, and its field takes the focus.
    bool Refuse(const MoreKeySet& keys);
    void Tell(const CString& text);

    CQuellanResident& m_resident;
    std::array<CHotKeyCtrl, std::size(kMoreKeyNames)> m_fields;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CSkinButton m_btnHelp;
    CSkinButton m_btnClose;
    CSkinFrame m_frame;
    CHelpViewer m_help;
    CComApartment m_com;
    std::deque<CAccessibleFace> m_accessibleFaces;
};
