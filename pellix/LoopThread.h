// A thread of the library's own that runs a message loop. What lives on it
// (windows, hooks) is made and destroyed on that thread; the thread is ended
// and joined when its holder goes.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <thread>

namespace pellix {

class LoopThread {
public:
    class Resident {
    public:
        virtual ~Resident() = default;
    };
    using Make = std::function<std::unique_ptr<Resident>()>;

    // Returns once `make` has run on the new thread; when it made nothing,
    // the thread has already ended.
    explicit LoopThread(const Make& make);
    ~LoopThread();
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    explicit operator bool() const { return m_threadId != 0; }

private:
    std::thread m_thread;
    DWORD m_threadId = 0;
};

}  // namespace pellix
