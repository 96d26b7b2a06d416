// The command lines of later starts as they reach the running program: a
// WM_COPYDATA request, judged before anything runs (an answer section of the
// program's own making, the same user at no lower level), parsed, carried
// out by whoever holds the channel, and answered through the section.
#pragma once
#include "catalogue/WindowCommand.h"
#include "catalogue/WindowCommandRun.h"
#include "resident/CommandSender.h"
#include "resident/LaterAnswer.h"

#include <functional>
#include <memory>

class CCommandChannel {
public:
    using Runner = std::function<CommandAnswer(const WindowCommand&)>;
    // A /run: answered through `later`, now or when its watch knows.
    using LaterRunner = std::function<void(const WindowCommand&, std::unique_ptr<CLaterAnswer> later)>;

    // WM_COPYDATA's answer: the exit code plus one, kAnswerFollows for a
    // /run, 0 when the request was refused or not understood (and nothing ran).
    LRESULT Answer(WPARAM sender, LPARAM data, const Runner& run, const LaterRunner& runLater = {}) const;
    // Who sent a command; a test gives facts the system has not.
    void UseSender(std::unique_ptr<CCommandSender> sender) { m_sender = std::move(sender); }

private:
    std::unique_ptr<CCommandSender> m_sender = std::make_unique<CCommandSender>();
};
