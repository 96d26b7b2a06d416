// The program as the application runs it: its background object, started,
// and the dialog that shows it. A test's run of the dialog stops the object
// once the dialog has ended, as the application does.
#pragma once
#include "dialog/QuellanDlg.h"
#include "resident/QuellanResident.h"

#include <utility>

struct ProgramUnderTest {
    explicit ProgramUnderTest(WindowAsking asking = WindowAsking::System()) : resident(std::move(asking))
    {
        resident.Start();
    }
    CQuellanResident resident;
    CQuellanDlg dialog{resident};
};
