// The thread's other windows, disabled while a modal window is open (see thread_windows.h).
#include "thread_windows.h"

namespace {

struct TCollect {
    HWND Except;
    std::vector<HWND>* Windows;
};

BOOL CALLBACK CollectThreadWindow(HWND hwnd, LPARAM data) {
    const auto* c = reinterpret_cast<TCollect*>(data);
    if (hwnd != c->Except && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) c->Windows->push_back(hwnd);
    return TRUE;
}

} // namespace

TThreadWindowsDisabled::TThreadWindowsDisabled(HWND except) {
    TCollect collect{except, &m_Disabled};
    EnumThreadWindows(GetCurrentThreadId(), CollectThreadWindow, reinterpret_cast<LPARAM>(&collect));
    for (HWND hwnd : m_Disabled) EnableWindow(hwnd, FALSE);
}

void TThreadWindowsDisabled::Restore() {
    for (HWND hwnd : m_Disabled) EnableWindow(hwnd, TRUE);
    m_Disabled.clear();
}
