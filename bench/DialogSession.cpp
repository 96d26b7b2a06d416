#include "bench/DialogSession.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

constexpr UINT kStartPollMs = 20;

struct Session {
    CQuellanDlg* dialog;
    const std::function<void(CQuellanDlg&)>* body;
    std::exception_ptr failure;
    bool ran = false;
};

thread_local Session* t_session = nullptr;

// A thread timer, dispatched by the dialog's own loop; the loop shows the
// dialog once its queue is first empty.
void CALLBACK StartBody(HWND, UINT, UINT_PTR timer, DWORD)
{
    Session* session = t_session;
    if (!session || session->ran || !::IsWindowVisible(session->dialog->GetSafeHwnd())) return;
    ::KillTimer(nullptr, timer);
    session->ran = true;
    // Nothing may unwind through the dispatcher.
    try {
        (*session->body)(*session->dialog);
    } catch (...) {
        session->failure = std::current_exception();
    }
    if (::IsWindow(session->dialog->GetSafeHwnd())) ::EndDialog(session->dialog->GetSafeHwnd(), IDCANCEL);
}

}  // namespace

void RunInDialog(CQuellanApp& app, const std::function<void(CQuellanDlg&)>& body)
{
    app.SetPaths(ModuleFilePath(nullptr));
    app.SetDialogBkColor(kDialogBackColor, kDialogTextColor);
    CQuellanDlg dialog;
    Session session{&dialog, &body, nullptr};
    t_session = &session;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kStartPollMs, &StartBody);
    app.m_pMainWnd = &dialog;
    const INT_PTR result = dialog.DoModal();
    const DWORD error = ::GetLastError();
    app.m_pMainWnd = nullptr;
    ::KillTimer(nullptr, timer);
    t_session = nullptr;
    if (session.failure) std::rethrow_exception(session.failure);
    if (!session.ran)
        throw std::runtime_error("the main dialog ended before the benchmark ran in it (DoModal answered " +
                                 std::to_string(result) + ", last error " + std::to_string(error) + ")");
}

}  // namespace bench
