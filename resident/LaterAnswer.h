// A command's answer given after its request was answered: a /run answers
// once the first window is hidden. The answer mapping stays open, and the
// asking side's event is set once the answer is written in it; an answer
// never given is given as "ended" when the object goes, so the asking side
// never waits for nothing.
#pragma once
#include "catalogue/WindowCommandRun.h"
#include "resident/AnswerMapping.h"

#include <memory>
#include <optional>

class CLaterAnswer {
public:
    // None when the asking side made no event beside its mapping.
    static std::unique_ptr<CLaterAnswer> Open(CAnswerMapping&& mapping);
    ~CLaterAnswer();
    CLaterAnswer(const CLaterAnswer&) = delete;
    CLaterAnswer& operator=(const CLaterAnswer&) = delete;

    // Once; a later call does nothing.
    void Give(const CommandAnswer& answer);
    bool Given() const { return m_given; }

private:
    CLaterAnswer(CAnswerMapping&& mapping, HANDLE event) : m_mapping(std::move(mapping)), m_event(event) {}

    CAnswerMapping m_mapping;
    HANDLE m_event;
    bool m_given = false;
};
