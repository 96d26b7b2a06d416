/*
 * Holds a picture as COLORREF values in rows from the top and compares pictures or their parts
 * pixel by pixel. At and Part answer CLR_INVALID outside the picture, so counting and comparing
 * past an edge yields a value instead of reading out of range. Save turns the colours back into
 * 32-bit DIB pixels to write a .bmp file.
 */
#include "tests/support/Pixels.h"

#include <cstdio>

namespace harness {

std::string ColourText(COLORREF colour)
{
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%d, %d, %d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

Capture::Capture(int width, int height, const std::vector<uint32_t>& dibPixels) : m_width(width), m_height(height)
{
    m_pixels.reserve(dibPixels.size());
    // A DIB pixel is 0x00RRGGBB while COLORREF is 0x00BBGGRR: 0x00102030 becomes RGB(0x10, 0x20,
    // 0x30).
    for (uint32_t pixel : dibPixels)
        m_pixels.push_back(DibColour(pixel));
}

COLORREF Capture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

int Capture::Count(COLORREF colour, const RECT& area) const
{
    int count = 0;
    // The area is not clipped; pixels outside read CLR_INVALID and count only when that is the
    // colour asked for.
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += At(x, y) == colour ? 1 : 0;
    }
    return count;
}

int Capture::Count(COLORREF colour) const
{
    return Count(colour, RECT{0, 0, m_width, m_height});
}

Capture Capture::Part(int x, int y, int w, int h) const
{
    Capture part;
    part.m_width = w;
    part.m_height = h;
    // Rows and columns past the picture come from At, so they fill with CLR_INVALID.
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column)
            part.m_pixels.push_back(At(column, row));
    }
    return part;
}

bool Capture::Save(const std::wstring& path) const
{
    // The negative height of the top-down header lets rows be written in the order m_pixels holds
    // them.
    BITMAPINFOHEADER info = TopDownDibInfo(m_width, m_height).bmiHeader;
    const DWORD bytes = static_cast<DWORD>(m_pixels.size() * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    // For a 2 x 2 picture: 14 + 40 header bytes, then 16 pixel bytes, 70 in all.
    file.bfSize = file.bfOffBits + bytes;
    FILE* out = _wfopen(path.c_str(), L"wb");
    if (!out)
        return false;
    fwrite(&file, sizeof file, 1, out);
    fwrite(&info, sizeof info, 1, out);
    for (COLORREF colour : m_pixels) {
        // Packs the colour back as 0x00RRGGBB, as in the DIB the capture came from.
        const uint32_t pixel = GetBValue(colour) | GetGValue(colour) << 8 | GetRValue(colour) << 16;
        fwrite(&pixel, sizeof pixel, 1, out);
    }
    return fclose(out) == 0;
}

int CountDifferences(const Capture& actual, const Capture& expected, std::string* first)
{
    if (first)
        first->clear();
    // Sizes that differ are not compared pixel by pixel; -1 keeps them apart from a count of
    // differences.
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        if (first)
            *first = "sizes differ";
        return -1;
    }
    int count = 0;
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            if (actual.At(x, y) == expected.At(x, y))
                continue;
            // Only the first difference is described; later ones only raise the count.
            if (count++ == 0 && first)
                *first = "at (" + std::to_string(x) + ", " + std::to_string(y) + "): " + ColourText(actual.At(x, y)) +
                         " instead of " + ColourText(expected.At(x, y));
        }
    }
    return count;
}

bool Shows(const Capture& picture, const Capture& piece, int x, int y, int w, int h)
{
    if (x < 0 || y < 0 || x + w > picture.Width() || y + h > picture.Height())
        return false;
    if (w > piece.Width() || h > piece.Height())
        return false;
    // Both blocks are cut to w x h first, so a larger piece still compares by its top-left corner.
    return CountDifferences(picture.Part(x, y, w, h), piece.Part(0, 0, w, h)) == 0;
}

}  // namespace harness
