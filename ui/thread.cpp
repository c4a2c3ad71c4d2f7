// TThread over CreateThread. The hand-over to the GUI thread is a SendMessage to a message-only
// window that belongs to the GUI thread: the GUI thread runs the function whenever it takes
// messages (its message loop, a modal loop, or the wait of a TThread destructor below).
#include "thread.h"

#include <exception>

namespace {

constexpr UINT WM_SYNCHRONIZE = WM_APP + 0x5A1;
constexpr char SYNC_WINDOW_CLASS[] = "TarnwickSyncWindow";

struct TSyncCall {
    const std::function<void()>* fn;
    std::exception_ptr error;
};

HWND g_hSyncWindow = nullptr;
DWORD g_dwGuiThreadId = 0;

LRESULT CALLBACK SyncWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_SYNCHRONIZE) return DefWindowProcA(hwnd, msg, wParam, lParam);
    auto* call = reinterpret_cast<TSyncCall*>(lParam);
    try {
        (*call->fn)();
    } catch (...) {
        call->error = std::current_exception();
    }
    return 0;
}

} // namespace

void InitGuiThread() {
    if (g_hSyncWindow) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = SyncWindowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = SYNC_WINDOW_CLASS;
    RegisterClassA(&wc);
    g_hSyncWindow =
        CreateWindowA(SYNC_WINDOW_CLASS, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    g_dwGuiThreadId = GetCurrentThreadId();
}

bool IsGuiThread() {
    return g_dwGuiThreadId == GetCurrentThreadId();
}

TThread::TThread() {
    InitGuiThread();
    DWORD id = 0;
    m_hThread.Reset(CreateThread(nullptr, 0, ThreadProc, this, CREATE_SUSPENDED, &id));
}

TThread::~TThread() {
    WaitFor();
}

void TThread::Resume() {
    if (!m_hThread || m_bStarted) return;
    m_bStarted = true;
    ResumeThread(m_hThread.Get());
}

void TThread::WaitFor() {
    if (!m_hThread) return;
    if (!m_bStarted) {
        // Never resumed: let the thread end without running Execute.
        m_bStarted = true;
        InterlockedExchange(&m_nSkipExecute, 1);
        ResumeThread(m_hThread.Get());
    }
    HANDLE h = m_hThread.Get();
    if (!IsGuiThread()) {
        WaitForSingleObject(h, INFINITE);
        return;
    }
    // The thread may be inside Synchronize, waiting for us: run sent messages while waiting.
    while (MsgWaitForMultipleObjects(1, &h, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

bool TThread::Finished() const {
    return m_hThread && WaitForSingleObject(m_hThread.Get(), 0) == WAIT_OBJECT_0;
}

void TThread::Synchronize(const std::function<void()>& fn) {
    if (IsGuiThread() || !g_hSyncWindow) {
        fn();
        return;
    }
    TSyncCall call{&fn, nullptr};
    SendMessageA(g_hSyncWindow, WM_SYNCHRONIZE, 0, reinterpret_cast<LPARAM>(&call));
    if (call.error) std::rethrow_exception(call.error);
}

DWORD WINAPI TThread::ThreadProc(void* self) {
    auto* thread = static_cast<TThread*>(self);
    if (InterlockedCompareExchange(&thread->m_nSkipExecute, 0, 0) == 0) {
        try {
            thread->Execute();
        } catch (...) {
            // An exception must not end the process from a worker; the thread just ends.
        }
    }
    return 0;
}
