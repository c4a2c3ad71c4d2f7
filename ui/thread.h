// TThread: the program's one worker-thread class. A thread is made suspended, started with
// Resume, and waited for when the object is deleted. Synchronize runs a function on the GUI
// thread (the thread that made the first TThread) and waits until it has run, so that a worker
// never touches a window itself. Works with thread.cpp.
#pragma once

#include <windows.h>

#include <functional>

#include "shared/win32_handle.h"

class TThread {
public:
    // Made on the GUI thread, suspended: Execute runs only after Resume.
    TThread();
    // Waits for the thread (WaitFor). A derived class whose members Execute uses calls WaitFor in
    // its own destructor, since those members are gone by the time this one runs.
    virtual ~TThread();
    TThread(const TThread&) = delete;
    TThread& operator=(const TThread&) = delete;

    void Resume();
    // Waits for the end of Execute; a thread that was never resumed ends without running it.
    // While waiting on the GUI thread, pending Synchronize calls of this thread still run.
    void WaitFor();
    bool Finished() const;

    // Runs fn on the GUI thread and returns when it has run; an exception that leaves fn is
    // raised again here, on the calling thread. Called on the GUI thread itself, fn runs at once.
    // Public, so that what a thread hands its results to (a status sink) can use it too.
    static void Synchronize(const std::function<void()>& fn);

protected:
    virtual void Execute() = 0;

private:
    static DWORD WINAPI ThreadProc(void* self);

    TUniqueHandle m_hThread;
    bool m_bStarted = false;
    volatile LONG m_nSkipExecute = 0; // set when deleted before Resume
};

// The thread that runs the windows: set by the first TThread made, or earlier by the caller.
void InitGuiThread();
bool IsGuiThread();
