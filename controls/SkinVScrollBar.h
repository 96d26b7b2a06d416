// The skinned bar beside a list: the shared scroll bar on the vertical axis,
// its state under the names the vertical bar has always used.
#pragma once
#include "controls/SkinScrollBar.h"

class CSkinVScrollBar : public CSkinScrollBar {
public:
    CSkinVScrollBar() : CSkinScrollBar(VerticalBarAt) {}

    bool& m_bUpHeld = m_bBackHeld;
    bool& m_bDownHeld = m_bForwardHeld;
    int& m_nThumbTop = m_nThumb;
};
