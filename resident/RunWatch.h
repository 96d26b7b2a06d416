// One program started by /run and watched for its seconds: the program's
// process family (it, and every process it or they start, followed by their
// parents' ids) and the windows of that family the system reported, waiting
// until they show. The family's processes are held open while the watch
// lasts, so that their ids are not given to other processes meanwhile.
#pragma once
#include "catalogue/WindowCommand.h"
#include "resident/LaterAnswer.h"
#include "resident/StartedProgramRules.h"
#include "framework/Afx.h"

#include <memory>
#include <string>
#include <vector>

class CRunWatch {
public:
    // The program started, the answer taken from `later`; none when it could
    // not be, with the system's reason in `failure` and `later` left as it was.
    static std::unique_ptr<CRunWatch> Start(const ProgramStart& start, std::unique_ptr<CLaterAnswer>& later,
                                            std::wstring& failure);
    ~CRunWatch();
    CRunWatch(const CRunWatch&) = delete;
    CRunWatch& operator=(const CRunWatch&) = delete;

    // A reported top-level window: it waits when its process is of the family.
    void Note(HWND window);
    // The waiting windows that show now, each as the window to hide: its
    // top owner when that is of the family and shows too. Closed ones leave.
    std::vector<HWND> TakeShown();
    bool Over() const { return m_deadline.Passed(::GetTickCount64()); }
    // The first answer only goes back; "no window" when the watch ends
    // without one.
    void Answer(const CommandAnswer& answer) { m_later->Give(answer); }
    void AnswerNoWindow();

private:
    CRunWatch(const ProgramStart& start, HANDLE process, DWORD processId, std::unique_ptr<CLaterAnswer> later);
    bool OfFamily(HWND window) const;
    void ExtendFamily();

    std::wstring m_program;
    unsigned m_seconds;
    ProcessFamily m_family;
    RunDeadline m_deadline;
    std::vector<HANDLE> m_held;
    std::vector<HWND> m_waiting;
    std::unique_ptr<CLaterAnswer> m_later;
};
