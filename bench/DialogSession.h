// The program's main dialog, run modally in this process as the program runs
// it, with the benchmark inside its modal loop.
#pragma once

#include <functional>

#include "app/QuellanApp.h"
#include "dialog/QuellanDlg.h"

namespace bench {

// Sets the application object up as the program's start-up does (paths,
// dialog colours), runs the dialog modally, runs `body` from its modal loop
// once the window is shown, then ends the dialog. An exception from the body
// is thrown again after the dialog has ended.
void RunInDialog(CQuellanApp& app, const std::function<void(CQuellanDlg&)>& body);

}  // namespace bench
