// The column-layout text of a list: "Title,300;Class,200;Pos,30".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ColumnLayoutEntry {
    std::wstring name;
    int width;

    bool operator==(const ColumnLayoutEntry&) const = default;
};

// Entries in text order. Each name runs from the start of an entry to the next
// comma (so it may hold a ';' of an entry that had no comma), its width up to
// the next ';'. A trailing entry without a comma is dropped. Widths are kept
// within 0..32767; names are kept whole, the header cuts them when drawing.
std::vector<ColumnLayoutEntry> ParseColumnLayout(std::wstring_view spec);

// A column width as a header can hold it, whatever a text or a settings file said.
int ClampColumnWidth(int width);

// Leading decimal value of a text: leading white space and a sign accepted,
// reading stops at the first non-digit, no digits give 0. Out-of-range values
// saturate at the int limits.
int ReadLeadingInt(std::wstring_view text);
