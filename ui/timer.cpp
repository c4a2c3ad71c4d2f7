// TTimer over a thread timer (SetTimer without window) whose procedure finds the object by id.
#include "timer.h"

#include <map>

#include "application.h"

namespace {

std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

} // namespace

TTimer::TTimer(UINT interval) : m_nInterval(interval) {}

TTimer::~TTimer() {
    SetEnabled(false);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == Enabled()) return;
    if (enabled) {
        m_nId = SetTimer(nullptr, 0, m_nInterval, &TTimer::TimerProc);
        if (m_nId) Timers()[m_nId] = this;
    } else {
        KillTimer(nullptr, m_nId);
        Timers().erase(m_nId);
        m_nId = 0;
    }
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Timers().find(id);
    if (found == Timers().end() || !found->second->OnTimer) return;
    try {
        found->second->OnTimer();
    } catch (...) {
        Application.HandleException();
    }
}
