// Running the real main dialog modally inside a test: steps run one by one
// from the dialog's own modal loop, and the recording Pellix.dll beside this
// executable (bin/stub/) tells what the dialog asked of the hook library.
#pragma once
#include "app/QuellanApp.h"
#include "dialog/QuellanDlg.h"

#include <functional>
#include <string>
#include <vector>

namespace dialogtest {

// This executable's application object, as the program has its own.
CQuellanApp& App();

using Step = std::function<void(CQuellanDlg&)>;

// Runs `runModal` (DoModal of a dialog, or the application's start-up) and
// hands the dialog that `find` answers to each step in turn, one step per
// pass through the modal loop, after the window is up. The last step must
// end the dialog; a dialog still open after it is a failure and is ended.
void RunModal(const std::function<void()>& runModal, const std::function<CQuellanDlg*()>& find,
              std::vector<Step> steps);

// DoModal of `dialog` with the steps; answers DoModal's result.
INT_PTR RunDialog(CQuellanDlg& dialog, std::vector<Step> steps);

// The calls that the recording Pellix.dll saw, one per line ("SetCheck1 0").
std::vector<std::string> PellixCalls();
void ClearPellixCalls();
bool RecordingPellixLoaded();

// A click on a dialog control as the user's: the control's own button-down
// and button-up, through BM_CLICK.
void Click(CQuellanDlg& dialog, int controlId);
// Everything that the dialog's window has painted, repainted now.
void RepaintAll(HWND window);

}  // namespace dialogtest
