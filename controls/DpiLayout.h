// A window's children laid out at any display scale from the layout they
// were created with, never from where an earlier scale left them: a move to
// another scale and back gives the same pixels every time. Platform-free.
#pragma once
#include <vector>

// A scale of a layout, num / den, rounded to the nearest pixel, halves away
// from zero.
struct LayoutRatio {
    long long num, den;
    int Of(int v) const;
};

struct LayoutBox {
    int left, top, right, bottom;
    friend bool operator==(const LayoutBox&, const LayoutBox&) = default;
};

// Every edge of `boxes` times x across and y down, each rounded on its own so
// that neighbours that touch keep touching.
std::vector<LayoutBox> ScaleLayout(const std::vector<LayoutBox>& boxes, LayoutRatio x, LayoutRatio y);

// The ratio from the 96-DPI layout to the one at `dpi`.
LayoutRatio FromBaseDpi(unsigned dpi);

// A layout kept as it is at 96 DPI; the one at any DPI is one scaling of it.
class TemplateLayout {
public:
    TemplateLayout() = default;
    // `created` at some DPI, with how far its units stand from the 96-DPI
    // layout's (1 / 1 when created at 96).
    TemplateLayout(const std::vector<LayoutBox>& created, LayoutRatio toBaseX, LayoutRatio toBaseY);
    const std::vector<LayoutBox>& AtBase() const { return m_base; }
    std::vector<LayoutBox> At(unsigned dpi) const;

private:
    std::vector<LayoutBox> m_base;
};
