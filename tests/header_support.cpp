/*
 * Gives the header suites their shared tools. InkRuns scans a captured picture column by column
 * for pure black pixels and joins touching inked columns into runs. ReportList opens a visible
 * pop-up frame holding a report list view, subclasses the list and then its header, and inserts
 * the test's columns, adding one column state to the header for each. Its accessors pass straight
 * to the list or the header, and Print has the header paint its client area into a canvas through
 * WM_PRINTCLIENT.
 */
#include "tests/header_support.h"

#include "tests/support/WindowClass.h"

namespace headertest {

std::vector<InkRun> InkRuns(const harness::Capture& picture, const RECT& area)
{
    std::vector<InkRun> runs;
    for (int x = area.left; x < area.right; ++x) {
        // Top and bottom start crossed, so a column with no pure black pixel keeps top >= bottom
        // and is skipped.
        int top = area.bottom, bottom = area.top;
        for (int y = area.top; y < area.bottom; ++y) {
            if (picture.At(x, y) != RGB(0, 0, 0)) continue;
            if (y < top) top = y;
            bottom = y + 1;
        }
        if (top >= bottom) continue;
        // A column joins the last run only when it touches it: ink in columns 5, 6 and 8 gives
        // runs [5, 7) and [8, 9), each run's rows widening to cover all its columns.
        if (!runs.empty() && runs.back().right == x) {
            InkRun& run = runs.back();
            run.right = x + 1;
            if (top < run.top) run.top = top;
            if (bottom > run.bottom) run.bottom = bottom;
        } else {
            runs.push_back({x, x + 1, top, bottom});
        }
    }
    return runs;
}

namespace {

const wchar_t* FrameClass()
{
    constexpr const wchar_t* kName = L"QuellanHeaderTestFrame";
    return harness::EnsurePlainWindowClass(kName) ? kName : nullptr;
}

}  // namespace

ReportList::ReportList(const std::vector<Column>& columns, int listWidth)
{
    m_frame = CreateWindowExW(0, FrameClass(), L"Header test", WS_POPUP | WS_VISIBLE, 0, 0, listWidth + 40, 240,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, listWidth, 200,
                                m_frame, reinterpret_cast<HMENU>(1151), GetModuleHandleW(nullptr), nullptr);
    m_list.SubclassWindow(list);
    m_header.SubclassWindow(m_list.GetHeaderHandle());
    for (const Column& column : columns) {
        const int index = m_list.InsertColumn(m_header.GetItemCount(), column.caption, LVCFMT_LEFT, column.width, -1);
        // A state is added only for a column the list accepted, keeping the header's states in
        // step with its items.
        if (index >= 0) m_header.m_columnStates.Add(ColumnState{FALSE, column.width});
    }
    UpdateWindow(m_frame);
}

ReportList::~ReportList()
{
    // Destroying the frame takes its children, the list and its header, with it.
    DestroyWindow(m_frame);
}

int ReportList::Width(int column) const
{
    return m_list.GetColumnWidth(column);
}

void ReportList::SetWidth(int column, int width)
{
    m_list.SetColumnWidth(column, width);
}

void ReportList::SetFormat(int column, int format)
{
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    item.fmt = HDF_STRING | format;
    m_header.SetItem(column, &item);
}

void ReportList::Hide(int column)
{
    // The saved width must be read before the width is set to 0, since Width reads the list's
    // current value.
    ColumnState& state = m_header.m_columnStates.ElementAt(column);
    state.hidden = TRUE;
    state.savedWidth = Width(column);
    SetWidth(column, 0);
}

RECT ReportList::ItemRect(int column) const
{
    RECT rect{};
    m_header.GetItemRect(column, &rect);
    return rect;
}

int ReportList::HeaderHeight() const
{
    RECT client{};
    GetClientRect(Header(), &client);
    return client.bottom;
}

void ReportList::Print(harness::Canvas& canvas) const
{
    SendMessageW(Header(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
}

}  // namespace headertest
