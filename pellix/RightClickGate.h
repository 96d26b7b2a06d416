// What becomes of a right button's release while the program judges its
// press. The hook lets every press through and hands it on; the release is
// kept from the window only when the program answered that it hid the window
// (its minimize button was clicked). A release that comes before the answer
// is held, and let go by the answer when the window stays. One atomic word,
// so the hook never waits for the program, and the program never for the
// hook. Free of Windows.
#pragma once

#include <atomic>
#include <cstdint>

namespace pellix {

class RightClickGate {
public:
    enum class Release { Pass, Keep, Hold };

    // The hook: a press to hand on; answers its number (never 0). A press
    // whose release is still held gives it up: the button is down again.
    std::uint32_t Press();
    // The hook: what to do with a release. Keep and Hold keep it from the
    // window.
    Release OnRelease();
    // The program's answer to press `click`: true when its release was held
    // and must now be sent again (the window stays).
    bool Answer(std::uint32_t click, bool keep);
    // No press is judged any more; true when a held release must be sent.
    bool Close();

private:
    enum Phase : std::uint64_t { Idle, Judging, Held, Kept, Passed };
    static std::uint64_t Word(std::uint64_t click, Phase phase) { return click << 3 | phase; }
    static std::uint32_t ClickOf(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 3); }
    static Phase PhaseOf(std::uint64_t word) { return static_cast<Phase>(word & 7); }

    std::atomic<std::uint64_t> m_word{0};
};

}  // namespace pellix
