// Where captures come from: windows, DCs, the display, bitmap resources, and
// a canvas a test draws into.
#include "tests/support/Pixels.h"

#include <memory>
#include <type_traits>

namespace harness {
namespace {

// Every capture source draws into a fresh 32-bit top-down DIB section selected into a memory DC,
// then copies its pixels into a Capture. The deleters and the WindowDC and Selection guards
// release DCs, delete bitmaps and put back the previous selection on each return path, including
// early ones. Locals are declared DC, bitmap, then selection, so the selection is undone before
// the bitmap is deleted, and the bitmap before its DC. Canvas keeps its own DIB section selected
// for its whole life, so a test draws into Dc() and reads the bits back.
struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct ObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using MemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, ObjectDeleter>;

class WindowDC {
public:
    // A null window gives the DC of the whole screen; copying is deleted so ReleaseDC runs once.
    explicit WindowDC(HWND window) : m_window(window), m_dc(GetDC(window)) {}
    ~WindowDC() { ReleaseDC(m_window, m_dc); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return m_dc; }

private:
    HWND m_window;
    HDC m_dc;
};

class Selection {
public:
    // Whatever was selected before is put back on destruction, since GDI does not delete a bitmap
    // that is still selected into a DC.
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(m_dc, m_previous); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

// A 32-bit top-down DIB section of this size, selected into a memory DC for
// `paint`, then read out.
template <typename Paint>
Capture Render(int width, int height, Paint paint)
{
    // A window with an empty client area gives an empty Capture rather than a failed DIB.
    if (width <= 0 || height <= 0)
        return {};
    const BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    MemoryDC dc(CreateCompatibleDC(nullptr));
    // `bits` points into the section's memory, which lives only as long as `bitmap`.
    Bitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || !bits)
        return {};
    {
        Selection selected(dc.get(), bitmap.get());
        paint(dc.get());
        // GDI may batch drawing; flushing makes it land in `bits` before they are read.
        GdiFlush();
    }
    const auto* first = static_cast<const uint32_t*>(bits);
    // The pixel count is multiplied as size_t: 3 x 2 copies six values, row 0 first.
    return Capture(width, height, std::vector<uint32_t>(first, first + static_cast<size_t>(width) * height));
}

}  // namespace

BITMAPINFO TopDownDibInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so pixel (x, y) is at index y * width + x.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

Capture CaptureClient(HWND window, PixelSource source)
{
    RECT client{};
    // The client rectangle starts at (0, 0), so right and bottom are the width and height.
    GetClientRect(window, &client);
    return Render(client.right, client.bottom, [&](HDC dc) {
        if (source == PixelSource::PrintWindow) {
            PrintWindow(window, dc, PW_CLIENTONLY);
        } else if (source == PixelSource::PrintClient) {
            SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        } else {
            // Copies what the window's own DC holds now instead of asking the window to paint.
            WindowDC screen(window);
            BitBlt(dc, 0, 0, client.right, client.bottom, screen.Get(), 0, 0, SRCCOPY);
        }
    });
}

Capture CaptureDC(HDC source, int width, int height)
{
    return Render(width, height, [&](HDC dc) { BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY); });
}

Capture CaptureScreen()
{
    WindowDC screen(nullptr);
    return CaptureDC(screen.Get(), GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

Capture CaptureBitmap(UINT id)
{
    return CaptureBitmap(id, 0, 0);
}

Capture CaptureBitmap(UINT id, int width, int height)
{
    // The resource is loaded from the executable's module; GetObjectW gives its natural size.
    Bitmap bitmap(LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id)));
    BITMAP size{};
    if (!bitmap || !GetObjectW(bitmap.get(), sizeof size, &size))
        return {};
    MemoryDC source(CreateCompatibleDC(nullptr));
    Selection selected(source.get(), bitmap.get());
    // Only 0 x 0 means the natural size; 0 x 5 goes on to Render, which gives an empty Capture.
    if (width == 0 && height == 0)
        return CaptureDC(source.get(), size.bmWidth, size.bmHeight);
    return Render(width, height, [&](HDC dc) {
        // The memory DC keeps its default stretch mode, which this helper is meant to copy.
        StretchBlt(dc, 0, 0, width, height, source.get(), 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    });
}

COLORREF ReadPixel(HWND window, int x, int y, PixelSource source)
{
    return CaptureClient(window, source).At(x, y);
}

COLORREF ReadPixel(HDC dc, int x, int y)
{
    return GetPixel(dc, x, y);
}

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    const BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    // The DC, the section and its selection stay for the Canvas's life; m_bits reads straight from
    // the section.
    m_dc = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<const uint32_t*>(bits);
    m_previous = SelectObject(m_dc, m_bitmap);
    Fill(fill);
}

Canvas::~Canvas()
{
    // The previous object goes back in first, so the bitmap is no longer selected when it is
    // deleted.
    SelectObject(m_dc, m_previous);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

COLORREF Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || !m_bits)
        return CLR_INVALID;
    // Drawing queued on Dc() must reach the bits before one is read directly.
    GdiFlush();
    return DibColour(m_bits[static_cast<size_t>(y) * m_width + x]);
}

void Canvas::Fill(COLORREF colour)
{
    const RECT all{0, 0, m_width, m_height};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

Capture Canvas::Read() const
{
    // Goes through CaptureDC, so the Capture is a separate copy that later drawing leaves
    // unchanged.
    return CaptureDC(m_dc, m_width, m_height);
}

}  // namespace harness
