/*
 * Runs a benchmark body from the main dialog's modal loop and turns its failures into exceptions
 * thrown after the dialog ends.
 */
#include "bench/DialogSession.h"
#include "tests/program_under_test.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "tests/support/ModalSession.h"

namespace bench {

void RunInDialog(CQuellanApp& app, const std::function<void(CQuellanDlg&)>& body)
{
    app.SetPaths(ModuleFilePath(nullptr));
    app.SetDialogBkColor(kDialogBackColor, kDialogTextColor);
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    const harness::ModalRun run = harness::RunInModalLoop(app, dialog, [&] { body(dialog); });
    // An exception from the body is rethrown first; only a loop that never reached the body
    // reports DoModal's answer and last error instead.
    if (run.failure) std::rethrow_exception(run.failure);
    if (!run.ran)
        throw std::runtime_error("the main dialog ended before the benchmark ran in it (DoModal answered " +
                                 std::to_string(run.result) + ", last error " + std::to_string(run.lastError) + ")");
}

}  // namespace bench
