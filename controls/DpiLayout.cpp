/*
 * Scales layout boxes by integer ratios, rounding to the nearest pixel with halves away from zero.
 * A template converts its boxes to 96 DPI once, and every other DPI is scaled from that base.
 */
#include "controls/DpiLayout.h"

LayoutRatio FromBaseDpi(unsigned dpi)
{
    return {dpi, 96};
}

int LayoutRatio::Of(int v) const
{
    // A zero denominator leaves the value unscaled.
    if (den == 0) return v;
    long long product = static_cast<long long>(v) * num, divisor = den;
    // Moving the sign onto the numerator makes rounding symmetric: 5 × 150 / 96 gives 8, and −5
    // gives −8.
    if (divisor < 0) product = -product, divisor = -divisor;
    const long long half = divisor / 2;
    return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

std::vector<LayoutBox> ScaleLayout(const std::vector<LayoutBox>& boxes, LayoutRatio x, LayoutRatio y)
{
    std::vector<LayoutBox> scaled;
    scaled.reserve(boxes.size());
    for (const LayoutBox& b : boxes) scaled.push_back({x.Of(b.left), y.Of(b.top), x.Of(b.right), y.Of(b.bottom)});
    return scaled;
}

TemplateLayout::TemplateLayout(const std::vector<LayoutBox>& created, LayoutRatio toBaseX, LayoutRatio toBaseY)
    : m_base(ScaleLayout(created, toBaseX, toBaseY))
{
}

std::vector<LayoutBox> TemplateLayout::At(unsigned dpi) const
{
    return ScaleLayout(m_base, FromBaseDpi(dpi), FromBaseDpi(dpi));
}
