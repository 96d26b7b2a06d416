// What the background object asks of the window that shows it (the main
// dialog): the lists to show, a "Tip" to tell, the window to bring up or put
// away, the program to end. The object works without one; a test gives it a
// recorder.
#pragma once
#include "catalogue/WindowCatalogue.h"
#include "framework/String.h"

class CResidentView {
public:
    virtual ~CResidentView() = default;
    // Toggled away or not visible: a refresh leaves the lists as they are.
    virtual bool ListsAway() const = 0;
    virtual void ShowLists(const CWindowCatalogue& catalogue) = 0;
    // A "Tip" over the window, where the user acted or a key was pressed.
    virtual void Tell(const CString& text) = 0;
    virtual void ShowInFront() = 0;
    // The window the icon's menu belongs to while the view is there: the one
    // the user works in, so that the menu takes the keys typed over it.
    virtual HWND MenuOwner() const = 0;
    // The program's own hot key: shown or away by turns.
    virtual void ToggleShown() = 0;
    // "Exit" in the icon's menu: as the dialog's own Close.
    virtual void EndProgram() = 0;
    // "More keys…" in the icon's menu and `/keys`: the dialog that sets the
    // keys beyond the two, in front (the one already open, if any).
    virtual void OpenMoreKeys() = 0;
};
