#include "resident/LaterAnswer.h"

std::unique_ptr<CLaterAnswer> CLaterAnswer::Open(CAnswerMapping&& mapping)
{
    // Setting it is all this side may do with it.
    HANDLE event = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, AnswerEventName(mapping.Name()).c_str());
    if (!event) return nullptr;
    return std::unique_ptr<CLaterAnswer>(new CLaterAnswer(std::move(mapping), event));
}

CLaterAnswer::~CLaterAnswer()
{
    Give({kExitNoMatch, L"Quellan ended before a window appeared.\n"});
    ::CloseHandle(m_event);
}

void CLaterAnswer::Give(const CommandAnswer& answer)
{
    if (m_given) return;
    m_given = true;
    // Unwritten, the asking side reads no answer and says so.
    if (m_mapping.Write(answer.output, answer.exitCode)) ::SetEvent(m_event);
}
