// Test helper: input as a player gives it, at the level of the system calls, without the window
// layer: keys with their real scan codes (keybd_event), clicks at screen points, and a plain
// message pump, also for a time or until a condition holds. Header-only; the Wine tests, their
// drivers and the Win32 benchmarks.
#pragma once

#include <windows.h>

// Dispatches what this thread's queue holds now.
inline void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Calls pump (by default PumpMessages) every few milliseconds until done() holds or timeoutMs
// has passed; whether done() held.
template <typename Done, typename Pump = void (*)()>
bool PumpMessagesUntil(Done done, DWORD timeoutMs, Pump pump = PumpMessages) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        pump();
        Sleep(2);
    }
    return true;
}

// Calls pump (by default PumpMessages) every few milliseconds for ms milliseconds.
template <typename Pump = void (*)()> void PumpMessagesFor(DWORD ms, Pump pump = PumpMessages) {
    PumpMessagesUntil([] { return false; }, ms, pump);
}

inline bool IsExtendedKey(BYTE vk) {
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_LWIN ||
           vk == VK_RWIN || vk == VK_DELETE || vk == VK_INSERT || vk == VK_HOME || vk == VK_END ||
           vk == VK_PRIOR || vk == VK_NEXT;
}

// One key going down or up, with the key's scan code.
inline void KeyEvent(BYTE vk, bool down) {
    const BYTE scan = static_cast<BYTE>(MapVirtualKeyA(vk, 0));
    DWORD flags = down ? 0 : KEYEVENTF_KEYUP;
    if (IsExtendedKey(vk)) flags |= KEYEVENTF_EXTENDEDKEY;
    keybd_event(vk, scan, flags, 0);
}

inline POINT WindowCentre(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A click from a thread that takes no messages of the window (the window's thread handles it).
inline void ClickAtNoPump(POINT screen) {
    SetCursorPos(screen.x, screen.y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
}
