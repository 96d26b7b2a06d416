#include "pellix/LoopThread.h"

#include <future>

namespace pellix {
namespace {

std::unique_ptr<LoopThread::Resident> MakeSafely(const LoopThread::Make& make)
{
    // Nothing may escape the thread: that would end the process.
    try {
        return make();
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

LoopThread::LoopThread(const Make& make)
{
    std::promise<DWORD> started;
    std::future<DWORD> threadId = started.get_future();
    m_thread = std::thread([&make, &started] {
        std::unique_ptr<Resident> resident = MakeSafely(make);
        MSG message;
        // The queue exists before anyone can post the quit to it.
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        // `make` and `started` belong to the constructor, which returns now.
        started.set_value(resident ? GetCurrentThreadId() : 0);
        if (!resident)
            return;
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
    });
    m_threadId = threadId.get();
    if (!m_threadId)
        m_thread.join();
}

LoopThread::~LoopThread()
{
    if (!m_thread.joinable())
        return;
    PostThreadMessageW(m_threadId, WM_QUIT, 0, 0);
    m_thread.join();
}

}  // namespace pellix
