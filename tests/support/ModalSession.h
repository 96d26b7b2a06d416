// A body run inside a real dialog's modal loop, on the dialog's own thread,
// as the dialog's own messages would run: what the tests and the benchmark
// drive the program's main dialog with.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "framework/Dialog.h"
#include "framework/WinApp.h"

namespace harness {

struct ModalRun {
    INT_PTR result = 0;          // DoModal's answer
    DWORD lastError = 0;         // the thread's last error right after DoModal
    bool ran = false;            // false: the dialog ended before it was shown
    std::exception_ptr failure;  // what the body threw, if anything
};

// Runs DoModal of `dialog` with it as `app`'s main window, and `body` once
// from its modal loop after the window is shown. Unless `bodyEndsDialog`,
// the dialog is then ended with IDCANCEL, without any command of its own; a
// body that throws ends it too. Nothing the body throws crosses the loop: it
// comes back in `failure`.
ModalRun RunInModalLoop(CWinApp& app, CDialog& dialog, const std::function<void()>& body,
                        bool bodyEndsDialog = false);

// An exception's message, for a report.
std::string WhatOf(const std::exception_ptr& failure);

}  // namespace harness
