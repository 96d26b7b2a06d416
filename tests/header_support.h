// What the header suites share: the skin's header colours and a real report
// list view in a window of its own, its header bound to CSkinHeaderCtrl.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/ListCtrl.h"
#include "listview/SkinHeaderCtrl.h"
#include "tests/support/Pixels.h"

namespace headertest {

// The skin's header pieces, row by row (bitmaps 288, 289 and 290).
constexpr COLORREF kEdge = RGB(35, 96, 177);
constexpr COLORREF kBand[12] = {
    kEdge,              RGB(248, 252, 255), RGB(230, 245, 255), RGB(214, 237, 255),
    RGB(204, 232, 255), RGB(195, 228, 255), RGB(190, 226, 255), RGB(183, 222, 255),
    RGB(174, 218, 255), RGB(166, 212, 255), RGB(176, 226, 251), kEdge};
constexpr COLORREF LeftPieceOuter(int row) { return row == 11 ? RGB(36, 96, 176) : kEdge; }
constexpr COLORREF LeftPieceInner(int row) { return row == 11 ? RGB(37, 96, 174) : kBand[row]; }
constexpr COLORREF RightPieceInner(int row) { return kBand[row]; }
constexpr COLORREF RightPieceOuter(int) { return kEdge; }
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Runs of adjacent columns holding black pixels (text ink) inside an area,
// left to right, each with the rows its ink reaches.
struct InkRun {
    int left, right;   // columns [left, right)
    int top, bottom;   // rows [top, bottom)
};
std::vector<InkRun> InkRuns(const harness::Capture& picture, const RECT& area);

// The three caption alignments a column can ask for, named for traces.
struct CaptionFormat {
    int format;
    const char* name;
};
inline constexpr CaptionFormat kCaptionFormats[] = {{HDF_LEFT, "left"}, {HDF_CENTER, "centre"}, {HDF_RIGHT, "right"}};

// A pop-up window holding a report list view whose columns the test names.
// The list is subclassed by a plain CListCtrl, so that notifications of the
// header come back to the header; the header by the control under test.
class ReportList {
public:
    struct Column {
        const wchar_t* caption;
        int width;
    };
    explicit ReportList(const std::vector<Column>& columns, int listWidth = 760);
    ~ReportList();
    ReportList(const ReportList&) = delete;
    ReportList& operator=(const ReportList&) = delete;

    HWND Frame() const { return m_frame; }
    HWND List() const { return m_list.m_hWnd; }
    HWND Header() const { return m_header.m_hWnd; }
    CSkinHeaderCtrl& Skin() { return m_header; }

    int Width(int column) const;
    void SetWidth(int column, int width);
    // A string item with this alignment (HDF_LEFT, HDF_CENTER, HDF_RIGHT).
    void SetFormat(int column, int format);
    // Width 0 and the hidden flag, as the list does for its hidden columns.
    void Hide(int column);
    RECT ItemRect(int column) const;
    int HeaderHeight() const;

    // The header's skin as it paints it into a DC it is handed.
    void Print(harness::Canvas& canvas) const;

private:
    HWND m_frame = nullptr;
    CListCtrl m_list;
    CSkinHeaderCtrl m_header;
};

}  // namespace headertest
