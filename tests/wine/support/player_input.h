// Test helper: input as a player gives it, to the foreground window: keys with their real scan
// codes (keybd_event), mouse clicks and wheel turns at screen points (SetCursorPos, mouse_event),
// and a pump that lets the window layer handle what arrived. Header-only; tests/wine only.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>

#include "ui/application.h"

// Handles this thread's messages for ms milliseconds.
inline void PumpFor(DWORD ms) {
    const DWORD start = GetTickCount();
    do {
        Application.ProcessMessages();
        Sleep(2);
    } while (GetTickCount() - start < ms);
}

// Handles messages until done() holds or timeoutMs has passed; whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 3000) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs) return false;
        Application.ProcessMessages();
        Sleep(2);
    }
    return true;
}

inline bool IsExtendedKey(BYTE vk) {
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_LWIN ||
           vk == VK_RWIN || vk == VK_DELETE || vk == VK_INSERT || vk == VK_HOME || vk == VK_END ||
           vk == VK_PRIOR || vk == VK_NEXT;
}

inline void KeyEvent(BYTE vk, bool down) {
    const BYTE scan = static_cast<BYTE>(MapVirtualKeyA(vk, 0));
    DWORD flags = down ? 0 : KEYEVENTF_KEYUP;
    if (IsExtendedKey(vk)) flags |= KEYEVENTF_EXTENDEDKEY;
    keybd_event(vk, scan, flags, 0);
}

// Presses the modifiers in order, taps the key, releases them in reverse order, then pumps.
inline void PressKeys(std::initializer_list<BYTE> modifiers, BYTE vk, DWORD pumpMs = 80) {
    for (BYTE m : modifiers) KeyEvent(m, true);
    KeyEvent(vk, true);
    KeyEvent(vk, false);
    for (auto it = modifiers.end(); it != modifiers.begin();) KeyEvent(*--it, false);
    PumpFor(pumpMs);
}

inline void ClickAt(POINT screen, DWORD pumpMs = 80) {
    SetCursorPos(screen.x, screen.y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    PumpFor(pumpMs);
}

// A click at a point of a window's client area.
inline void ClickClient(HWND hwnd, int x, int y, DWORD pumpMs = 80) {
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    ClickAt(p, pumpMs);
}

// A click in the middle of a window.
inline void ClickWindow(HWND hwnd, DWORD pumpMs = 80) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    ClickAt(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, pumpMs);
}

// One notch of the wheel (up: away from the user) with the pointer at a screen point.
inline void WheelAt(POINT screen, bool up, DWORD pumpMs = 80) {
    SetCursorPos(screen.x, screen.y);
    mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(up ? WHEEL_DELTA : -WHEEL_DELTA), 0);
    PumpFor(pumpMs);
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
