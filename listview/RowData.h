// Owned copies of one row's cell texts, kept as the row's item data.
#pragma once

struct RowData {
    wchar_t** texts;  // one heap string per column
    int count;        // entries of texts: the list's column count when the row was made
};
