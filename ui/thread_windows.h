// TThreadWindowsDisabled: what makes a window modal to its thread: the thread's other enabled,
// visible top-level windows are disabled while it lives and enabled again at Restore or at its
// end. Works with thread_windows.cpp.
#pragma once

#include <windows.h>

#include <vector>

class TThreadWindowsDisabled {
public:
    // Disables every enabled, visible top-level window of the calling thread but except.
    explicit TThreadWindowsDisabled(HWND except);
    ~TThreadWindowsDisabled() { Restore(); }
    TThreadWindowsDisabled(const TThreadWindowsDisabled&) = delete;
    TThreadWindowsDisabled& operator=(const TThreadWindowsDisabled&) = delete;

    // Enables them again (once).
    void Restore();

private:
    std::vector<HWND> m_Disabled;
};
