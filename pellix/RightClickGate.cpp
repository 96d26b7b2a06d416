/*
 * Each operation reads the word, works out the next click number and phase, and retries
 * compare_exchange_weak until no other thread changed the word in between. A failed exchange
 * reloads `word`.
 */
#include "pellix/RightClickGate.h"

namespace pellix {

std::uint32_t RightClickGate::Press()
{
    std::uint64_t word = m_word.load();
    std::uint32_t click = 0;
    do {
        click = ClickOf(word) + 1;
        // Skips 0 when the number wraps, since 0 is never a click number; after 0xFFFFFFFF the
        // next press gets 1.
        if (click == 0) click = 1;
    } while (!m_word.compare_exchange_weak(word, Word(click, Judging)));
    return click;
}

RightClickGate::Release RightClickGate::OnRelease()
{
    std::uint64_t word = m_word.load();
    for (;;) {
        const Phase phase = PhaseOf(word);
        const Phase next = phase == Judging ? Held : Idle;
        const Release release = phase == Judging ? Release::Hold : phase == Kept ? Release::Keep : Release::Pass;
        if (phase == Idle || phase == Held) return Release::Pass;
        if (m_word.compare_exchange_weak(word, Word(ClickOf(word), next))) return release;
    }
}

bool RightClickGate::Answer(std::uint32_t click, bool keep)
{
    std::uint64_t word = m_word.load();
    for (;;) {
        const Phase phase = PhaseOf(word);
        if (ClickOf(word) != click || (phase != Judging && phase != Held)) return false;
        // A held release answered with keep goes Idle and stays swallowed; without keep it must be
        // sent again, which the return value reports.
        const Phase next = phase == Held ? Idle : keep ? Kept : Passed;
        if (m_word.compare_exchange_weak(word, Word(click, next))) return phase == Held && !keep;
    }
}

bool RightClickGate::Close()
{
    std::uint64_t word = m_word.load();
    while (!m_word.compare_exchange_weak(word, Word(ClickOf(word), Idle))) {
    }
    return PhaseOf(word) == Held;
}

}  // namespace pellix
