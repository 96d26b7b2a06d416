// Owned copies of one row's cell texts, kept as the row's item data.
#pragma once

struct RowData {
    wchar_t** texts;  // one heap string per column
    int count;        // entries of texts: the list's column count when the row was made
    // The owner's own mark for the row, which stays with it through sorts:
    // the number column asks the owner for the row's number by it.
    long long key = 0;
};
