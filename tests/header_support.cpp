#include "tests/header_support.h"

#include <cstdio>

#include "tests/support/WindowClass.h"

namespace headertest {

Picture::Picture(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const DWORD*>(bits);
    m_old = SelectObject(m_dc, m_bitmap);
    Fill(fill);
}

Picture::~Picture()
{
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

COLORREF Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_bits) return CLR_INVALID;
    GdiFlush();
    const DWORD pixel = m_bits[static_cast<size_t>(y) * m_width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void Picture::Fill(COLORREF color)
{
    RECT all{0, 0, m_width, m_height};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

void Picture::Save(const std::wstring& path) const
{
    GdiFlush();
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = m_width;
    info.biHeight = -m_height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    const DWORD bytes = static_cast<DWORD>(m_width) * m_height * 4;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out) return;
    fwrite(&file, sizeof file, 1, out);
    fwrite(&info, sizeof info, 1, out);
    fwrite(m_bits, bytes, 1, out);
    fclose(out);
}

std::vector<InkRun> InkRuns(const Picture& picture, const RECT& area)
{
    std::vector<InkRun> runs;
    for (int x = area.left; x < area.right; ++x) {
        int top = area.bottom, bottom = area.top;
        for (int y = area.top; y < area.bottom; ++y) {
            if (picture.At(x, y) != RGB(0, 0, 0)) continue;
            if (y < top) top = y;
            bottom = y + 1;
        }
        if (top >= bottom) continue;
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

std::string ColorText(COLORREF color)
{
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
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
        if (index >= 0) m_header.m_columnStates.Add(ColumnState{FALSE, column.width});
    }
    UpdateWindow(m_frame);
}

ReportList::~ReportList()
{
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

void ReportList::Print(Picture& picture) const
{
    SendMessageW(Header(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT);
}

}  // namespace headertest
