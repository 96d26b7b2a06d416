#include "bench/DialogSession.h"

#include <exception>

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
    dialog.DoModal();
    app.m_pMainWnd = nullptr;
    ::KillTimer(nullptr, timer);
    t_session = nullptr;
    if (session.failure) std::rethrow_exception(session.failure);
}

}  // namespace bench
