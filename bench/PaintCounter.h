// Counts the WM_PAINT messages that windows of this thread handle while the
// counter lives: sent ones (UpdateWindow, RedrawWindow) and dispatched ones.
#pragma once

#include <windows.h>

#include <map>

namespace bench {

class PaintCounter {
public:
    PaintCounter();
    ~PaintCounter();
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int Paints(HWND window) const;
    // Whether both hooks are in place; without them every count reads 0.
    bool Counting() const { return m_sent && m_posted; }

private:
    static LRESULT CALLBACK OnSent(int code, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK OnPosted(int code, WPARAM wp, LPARAM lp);
    void Count(const MSG& message);

    std::map<HWND, int> m_paints;
    HHOOK m_sent = nullptr;
    HHOOK m_posted = nullptr;
    PaintCounter* m_outer = nullptr;
};

}  // namespace bench
