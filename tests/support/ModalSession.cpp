#include "tests/support/ModalSession.h"

namespace harness {
namespace {

constexpr UINT kStartPollMs = 20;

struct Session {
    CDialog* dialog;
    const std::function<void()>* body;
    bool bodyEndsDialog;
    bool ran = false;
    std::exception_ptr failure;
};

thread_local Session* t_session = nullptr;

// A thread timer, dispatched by the dialog's own modal loop. It waits for the
// dialog to be shown, which the loop does once its queue is first empty.
void CALLBACK StartBody(HWND, UINT, UINT_PTR timer, DWORD)
{
    Session* session = t_session;
    if (!session || session->ran || !::IsWindowVisible(session->dialog->GetSafeHwnd())) return;
    ::KillTimer(nullptr, timer);
    session->ran = true;
    // Nothing may unwind through the dispatcher.
    try {
        (*session->body)();
    } catch (...) {
        session->failure = std::current_exception();
    }
    const HWND window = session->dialog->GetSafeHwnd();
    if ((!session->bodyEndsDialog || session->failure) && ::IsWindow(window)) ::EndDialog(window, IDCANCEL);
}

}  // namespace

ModalRun RunInModalLoop(CWinApp& app, CDialog& dialog, const std::function<void()>& body, bool bodyEndsDialog)
{
    Session session{&dialog, &body, bodyEndsDialog, false, nullptr};
    Session* outer = t_session;
    t_session = &session;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, kStartPollMs, &StartBody);
    app.m_pMainWnd = &dialog;
    ModalRun run;
    run.result = dialog.DoModal();
    run.lastError = ::GetLastError();
    app.m_pMainWnd = nullptr;
    ::KillTimer(nullptr, timer);
    t_session = outer;
    run.ran = session.ran;
    run.failure = session.failure;
    return run;
}

std::string WhatOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of no standard type";
    }
}

}  // namespace harness
