// TTimer: raises OnTimer every Interval milliseconds while enabled, on the thread that made it,
// from its message loop. The system timer is owned and killed with the object. Works with
// timer.cpp.
#pragma once

#include <windows.h>

#include <functional>

class TTimer {
public:
    explicit TTimer(UINT interval = 1000);
    ~TTimer();
    TTimer(const TTimer&) = delete;
    TTimer& operator=(const TTimer&) = delete;

    bool Enabled() const { return m_nId != 0; }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);

    UINT m_nInterval;
    UINT_PTR m_nId = 0;
};
