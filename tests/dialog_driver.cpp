/*
 * Drives a real dialog from a thread timer. RunModal makes a Script the thread's current one and
 * starts a timer whose Tick hands the dialog one step per firing, from inside the modal loop. On
 * return it restores the outer Script, so a step may start a modal run of its own. Tick waits for
 * the window to show before the first step. After the last step it counts firings and ends the
 * dialog at kTicksToEnd. The recording Pellix.dll is reached by export name, and it is used only
 * when it is loaded.
 */
#include "tests/dialog_driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dialogtest {
namespace {

CQuellanApp g_app;

// Passes through the modal loop allowed after the last step before the test
// gives up on the dialog ending by itself.
constexpr int kTicksToEnd = 300;
constexpr UINT kTickMs = USER_TIMER_MINIMUM;

struct Script {
    std::function<CQuellanDlg*()> find;
    std::vector<Step> steps;
    size_t next = 0;
    int ticksAfterLast = 0;
    UINT_PTR timer = 0;
    bool inStep = false;
};

thread_local Script* t_script = nullptr;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    Script* script = t_script;
    // A step that waits runs the loop itself: its ticks are not the next step's.
    if (!script || script->inStep) return;
    CQuellanDlg* dialog = script->find();
    if (!dialog || !dialog->m_hWnd) return;
    // Only the first step waits for visibility; later steps run on any tick.
    if (script->next == 0 && !IsWindowVisible(*dialog)) return;
    if (script->next < script->steps.size()) {
        // The step is moved out and `next` is advanced before it runs, so a tick that comes during
        // the step cannot run it again.
        const Step step = std::move(script->steps[script->next++]);
        script->inStep = true;
        step(*dialog);
        script->inStep = false;
        return;
    }
    // Tested with ==, so the failure is reported once. With a 10 ms tick, 300 ticks is about three
    // seconds.
    if (++script->ticksAfterLast == kTicksToEnd) {
        ADD_FAILURE() << "the dialog did not end after its last step";
        dialog->EndDialog(IDABORT);
    }
}

HMODULE PellixModule()
{
    return GetModuleHandleW(L"Pellix.dll");
}

template <class Fn> Fn RecorderFunction(const char* name)
{
    HMODULE module = PellixModule();
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

}  // namespace

CQuellanApp& App()
{
    return g_app;
}

void RunModal(const std::function<void()>& runModal, const std::function<CQuellanDlg*()>& find, std::vector<Step> steps)
{
    Script script{find, std::move(steps)};
    Script* outer = t_script;
    t_script = &script;
    // A timer with no window belongs to the thread, so DoModal's message loop dispatches it.
    script.timer = SetTimer(nullptr, 0, kTickMs, &Tick);
    runModal();
    KillTimer(nullptr, script.timer);
    t_script = outer;
    // A dialog that ended early leaves `next` short of the step count.
    EXPECT_EQ(script.next, script.steps.size()) << "steps left when the dialog ended";
}

INT_PTR RunDialog(CQuellanDlg& dialog, std::vector<Step> steps)
{
    INT_PTR result = 0;
    RunModal(
        [&] {
            result = dialog.DoModal();
            dialog.Resident().Stop();
        },
        [&] { return &dialog; }, std::move(steps));
    return result;
}

bool RecordingPellixLoaded()
{
    return RecorderFunction<int (*)(char*, int)>("PellixRecorder_Log") != nullptr;
}

std::vector<std::string> PellixCalls()
{
    auto log = RecorderFunction<int (*)(char*, int)>("PellixRecorder_Log");
    if (!log) return {"(the recording Pellix.dll is not loaded)"};
    // A call with no buffer answers the log's length; the extra character holds the terminator.
    std::string text(static_cast<size_t>(log(nullptr, 0)) + 1, '\0');
    log(text.data(), static_cast<int>(text.size()));
    std::vector<std::string> calls;
    // c_str() stops at the first NUL, so unused buffer space adds no empty line.
    std::istringstream lines(text.c_str());
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

void ClearPellixCalls()
{
    if (auto clear = RecorderFunction<void (*)()>("PellixRecorder_Clear")) clear();
}

void Click(CQuellanDlg& dialog, int controlId)
{
    HWND control = GetDlgItem(dialog, controlId);
    ASSERT_TRUE(control) << "no control " << controlId;
    SendMessageW(control, BM_CLICK, 0, 0);
}

void RepaintAll(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace dialogtest
