#include "tests/support/Pixels.h"

#include <memory>
#include <type_traits>

namespace harness {
namespace {

struct DcDeleter {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
struct BitmapDeleter {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using MemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

class WindowDC {
public:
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
    if (width <= 0 || height <= 0)
        return {};
    const BITMAPINFO info = TopDownDibInfo(width, height);
    void* bits = nullptr;
    MemoryDC dc(CreateCompatibleDC(nullptr));
    Bitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dc || !bitmap || !bits)
        return {};
    {
        Selection selected(dc.get(), bitmap.get());
        paint(dc.get());
        GdiFlush();
    }
    const auto* first = static_cast<const uint32_t*>(bits);
    return Capture(width, height, std::vector<uint32_t>(first, first + static_cast<size_t>(width) * height));
}

}  // namespace

BITMAPINFO TopDownDibInfo(int width, int height)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

Capture::Capture(int width, int height, std::vector<uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels))
{
}

COLORREF Capture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const uint32_t pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int Capture::Count(COLORREF colour, const RECT& area) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += At(x, y) == colour ? 1 : 0;
    }
    return count;
}

Capture CaptureClient(HWND window, PixelSource source)
{
    RECT client{};
    GetClientRect(window, &client);
    return Render(client.right, client.bottom, [&](HDC dc) {
        if (source == PixelSource::PrintWindow) {
            PrintWindow(window, dc, PW_CLIENTONLY);
        } else if (source == PixelSource::PrintClient) {
            SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        } else {
            WindowDC screen(window);
            BitBlt(dc, 0, 0, client.right, client.bottom, screen.Get(), 0, 0, SRCCOPY);
        }
    });
}

Capture CaptureDC(HDC source, int width, int height)
{
    return Render(width, height, [&](HDC dc) { BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY); });
}

COLORREF ReadPixel(HWND window, int x, int y, PixelSource source)
{
    return CaptureClient(window, source).At(x, y);
}

COLORREF ReadPixel(HDC dc, int x, int y)
{
    return GetPixel(dc, x, y);
}

}  // namespace harness
