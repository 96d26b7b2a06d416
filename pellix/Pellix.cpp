#include "pellix/Pellix.h"

#include "pellix/ChordEngine.h"

namespace {

// The program drives the library from one thread, its GUI thread, and the
// object carries no data of its own: the engine belongs to that thread,
// shared by its CPellix objects, and the last of them takes it down. Not a
// static object: at unload the engine must already be gone, since removing
// hooks and windows under the loader lock is unsafe.
struct DrivingThread {
    pellix::ChordEngine* engine = nullptr;
    int users = 0;
};
thread_local DrivingThread t_driver;

pellix::ChordEngine& Engine()
{
    return *t_driver.engine;
}

}  // namespace

CPellix::CPellix()
{
    if (t_driver.users++ == 0)
        t_driver.engine = new pellix::ChordEngine;
}

CPellix::~CPellix()
{
    if (--t_driver.users == 0) {
        delete t_driver.engine;
        t_driver.engine = nullptr;
    }
}

int CPellix::starthook()
{
    return Engine().Start() ? 1 : 0;
}

int CPellix::stophook()
{
    return Engine().Stop() ? 1 : 0;
}

void CPellix::SetCheck1(unsigned int bHideDesktop)
{
    Engine().SetAction(pellix::kHideDesktop, bHideDesktop != 0);
}

void CPellix::SetCheck2(unsigned int bHideTaskbar)
{
    Engine().SetAction(pellix::kHideTaskbar, bHideTaskbar != 0);
}

void CPellix::SetCheck3(unsigned int bHideApplications)
{
    Engine().SetAction(pellix::kHideApplications, bHideApplications != 0);
}

void CPellix::UseForExit()
{
    Engine().ShowHidden();
}

unsigned long long CPellix::HiddenSince()
{
    return Engine().HiddenSince();
}

void CPellix::WatchRightClicks(HWND target, unsigned int message)
{
    Engine().WatchRightClicks(target, message);
}

void CPellix::AnswerRightClick(unsigned int click, int keep)
{
    Engine().AnswerRightClick(click, keep != 0);
}
