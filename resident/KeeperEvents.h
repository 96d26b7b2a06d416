// What the window keeper tells the object that holds it: whether the lists
// are looked at, the lists to show, that the count of hidden windows may
// have changed (the icon's tip), and a "Tip" to tell.
#pragma once
#include "catalogue/WindowCatalogue.h"
#include "framework/String.h"

class CKeeperEvents {
public:
    virtual ~CKeeperEvents() = default;
    virtual bool ListsAway() const = 0;
    virtual void ShowLists(const CWindowCatalogue& catalogue) = 0;
    virtual void HiddenCountChanged() = 0;
    virtual void Tell(const CString& text) = 0;
};
