#include "pellix/Pellix.h"

#include "pellix/ChordEngine.h"

namespace {

// Every CPellix of the process drives the one engine; the last one to go
// takes it down. Not a static object: at unload the engine must already be
// gone, since removing hooks and windows under the loader lock is unsafe.
pellix::ChordEngine* g_engine = nullptr;
int g_users = 0;

pellix::ChordEngine& Engine()
{
    return *g_engine;
}

}  // namespace

CPellix::CPellix()
{
    if (g_users++ == 0)
        g_engine = new pellix::ChordEngine;
}

CPellix::~CPellix()
{
    if (--g_users == 0) {
        delete g_engine;
        g_engine = nullptr;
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
