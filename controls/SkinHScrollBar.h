// The skinned bar below a list: the shared scroll bar on the horizontal axis,
// its state under the names the horizontal bar has always used.
#pragma once
#include "controls/SkinScrollBar.h"

class CSkinHScrollBar : public CSkinScrollBar {
public:
    CSkinHScrollBar() : CSkinScrollBar(HorizontalBarAt) {}

    bool& m_bLeftHeld = m_bBackHeld;
    bool& m_bRightHeld = m_bForwardHeld;
    int& m_nThumbLeft = m_nThumb;
};
