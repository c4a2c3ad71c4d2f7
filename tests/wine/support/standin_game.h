// Test helper: the stand-in game wow.exe run with a game state on the screen, and the log of
// what reached its window, read as it grows. Header-only; tests/wine only.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shared/win32_handle.h"
#include "support/file_bytes.h"
#include "support/game_state_text.h"
#include "support/screen_painter.h"
#include "raw_input.h"
#include "wine_child.h"

using painter::TGameState;

inline constexpr int kGameX = 420, kGameY = 310;              // the game window's top-left corner
constexpr int kMarkerX = kGameX + 16, kMarkerY = kGameY + 16; // where wow.exe draws the marker
inline constexpr DWORD kWaitMs = 5000;

// ---- what the game logged ----

struct TLogLine {
    std::string Kind; // READY, STATE, KEYDOWN, KEYUP, SYSKEYDOWN, SYSKEYUP, WHEEL, HOOK
    uint32_t Key = 0; // vk, or the wheel message's wParam
    uint32_t LParam = 0;
    int Result = 0;    // HOOK: what the hook chain returned (1: the key-down was discarded)
    double Micros = 0; // HOOK: how long the chain took

    // A real scan code: the player's key, not one that a hook sent.
    bool Typed() const { return ((LParam >> 16) & 0xFF) != 0; }
    bool Down() const { return (LParam & 0x80000000u) == 0; }
};

inline TLogLine ParseLogLine(const std::string& text) {
    TLogLine line;
    char kind[16] = {};
    unsigned key = 0, lParam = 0;
    int result = 0;
    double micros = 0;
    const int n = std::sscanf(text.c_str(), "%15s %x %x %d %lf", kind, &key, &lParam, &result, &micros);
    if (n >= 1) line.Kind = kind;
    line.Key = key;
    line.LParam = lParam;
    line.Result = result;
    line.Micros = micros;
    return line;
}

// Reads the game's log as it grows.
class TGameLog {
public:
    explicit TGameLog(std::string path) : m_path(std::move(path)) {}

    const std::vector<TLogLine>& Lines() {
        Poll();
        return m_lines;
    }
    size_t Size() { return Lines().size(); }

    // Index of the first line from `from` on that matches, waiting up to timeoutMs; -1 if none.
    int WaitFor(const std::function<bool(const TLogLine&)>& match, size_t from, DWORD timeoutMs = kWaitMs) {
        const DWORD start = GetTickCount();
        for (;;) {
            Poll();
            for (size_t i = from; i < m_lines.size(); ++i)
                if (match(m_lines[i])) return static_cast<int>(i);
            if (GetTickCount() - start > timeoutMs) return -1;
            PumpMessages();
            Sleep(1);
        }
    }

private:
    void Poll() {
        TUniqueHandle file(CreateFileA(m_path.c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return;
        LARGE_INTEGER offset;
        offset.QuadPart = static_cast<LONGLONG>(m_offset);
        SetFilePointerEx(file.Get(), offset, nullptr, FILE_BEGIN);
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) {
            m_offset += got;
            m_partial.append(buffer, got);
        }
        size_t end;
        while ((end = m_partial.find('\n')) != std::string::npos) {
            m_lines.push_back(ParseLogLine(m_partial.substr(0, end)));
            m_partial.erase(0, end + 1);
        }
    }

    std::string m_path;
    size_t m_offset = 0;
    std::string m_partial;
    std::vector<TLogLine> m_lines;
};

// The key messages that reached the game's window from line `from` on, as "KEYDOWN 33 sent"
// (scan code 0, a key that a hook sent) or "KEYUP 76 typed" (the player's own key).
inline std::vector<std::string> WindowKeys(TGameLog& log, size_t from) {
    std::vector<std::string> keys;
    const auto& lines = log.Lines();
    for (size_t i = from; i < lines.size(); ++i) {
        const TLogLine& l = lines[i];
        if (l.Kind.find("KEY") == std::string::npos) continue;
        char text[48];
        std::snprintf(text, sizeof text, "%s %02X %s", l.Kind.c_str(), l.Key, l.Typed() ? "typed" : "sent");
        keys.push_back(text);
    }
    return keys;
}

// ---- the screen ----

// The 64 by 64 pixels at the marker's place on the screen, as 0x00RRGGBB.
inline std::vector<uint32_t> CaptureGridArea() {
    std::vector<uint32_t> pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = painter::kArea;
    info.bmiHeader.biHeight = -painter::kArea;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, painter::kArea, painter::kArea, screen, kMarkerX, kMarkerY, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        pixels.assign(p, p + painter::kArea * painter::kArea);
        for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
        SelectObject(memory, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Waits until the screen shows the grid of this state at the marker's place.
inline bool WaitForScreen(const TGameState& state) {
    painter::TImage expected(painter::kArea, painter::kArea, 0);
    painter::PaintGrid(expected, 0, 0, painter::BuildCells(state));
    const DWORD start = GetTickCount();
    do {
        PumpMessages();
        if (CaptureGridArea() == expected.Pixels) return true;
        Sleep(5);
    } while (GetTickCount() - start < kWaitMs);
    return false;
}

// ---- the stand-in game ----

inline std::string TempPath(const std::string& name) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    return std::string(temp) + name + std::to_string(GetCurrentProcessId());
}

// wow.exe running with a game state; closed (or killed) on destruction.
class TStandinGame {
    std::string m_statePath, m_logPath;

public:
    TGameLog Log; // what reached the game

    explicit TStandinGame(const TGameState& state)
        : m_statePath(TempPath("tarnwick_state_")),
          m_logPath(TempPath("tarnwick_game_log_")),
          Log(m_logPath) {
        WriteFileBytes(m_statePath, painter::FormatGameState(state));
        DeleteFileA(m_logPath.c_str());
        std::string cmd = "\"" + ExeDir() + "wow.exe\" \"" + m_statePath + "\" \"" + m_logPath + "\" " +
                          std::to_string(kGameX) + " " + std::to_string(kGameY);
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            return;
        CloseHandle(pi.hThread);
        m_process.Reset(pi.hProcess);
        if (Log.WaitFor([](const TLogLine& l) { return l.Kind == "READY"; }, 0) < 0) return;
        m_window = FindWindowA("TarnwickStandinGame", nullptr);
        m_ready = m_window != nullptr && WaitForScreen(state) && Focus();
    }
    ~TStandinGame() {
        if (m_window) PostMessageA(m_window, WM_CLOSE, 0, 0);
        if (m_process && WaitForSingleObject(m_process.Get(), 5000) != WAIT_OBJECT_0)
            TerminateProcess(m_process.Get(), 1);
        DeleteFileA(m_statePath.c_str());
        DeleteFileA(m_logPath.c_str());
    }
    TStandinGame(const TStandinGame&) = delete;
    TStandinGame& operator=(const TStandinGame&) = delete;

    bool Ready() const { return m_ready; }

    // Shows another game state and waits until the screen has it.
    bool Show(const TGameState& state) {
        WriteFileBytes(m_statePath, painter::FormatGameState(state));
        const size_t from = Log.Size();
        PostMessageA(m_window, WM_APP, 0, 0);
        return Log.WaitFor([](const TLogLine& l) { return l.Kind == "STATE"; }, from) >= 0 &&
               WaitForScreen(state);
    }

    bool Focus() {
        SetForegroundWindow(m_window);
        for (int i = 0; i < 200 && GetForegroundWindow() != m_window; ++i) {
            PumpMessages();
            Sleep(5);
        }
        return GetForegroundWindow() == m_window;
    }

    // A player's press and release of vk. Waits until the game has handled the key-down
    // before releasing, so that what a hook sends for it lies between the two.
    bool Tap(uint8_t vk) {
        const size_t from = Log.Size();
        KeyEvent(vk, true);
        const bool handled =
            Log.WaitFor(
                [vk](const TLogLine& l) { return l.Kind == "HOOK" && l.Key == vk && l.Typed() && l.Down(); },
                from) >= 0;
        KeyEvent(vk, false);
        const bool released =
            Log.WaitFor([vk](const TLogLine& l) { return l.Kind == "KEYUP" && l.Key == vk && l.Typed(); },
                        from) >= 0;
        return handled && released;
    }

    // One notch of the wheel over the game window; waits until the window has the message.
    bool Wheel(int delta) {
        SetCursorPos(kGameX + 48, kGameY + 48);
        const size_t from = Log.Size();
        mouse_event(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(delta), 0);
        return Log.WaitFor([](const TLogLine& l) { return l.Kind == "WHEEL"; }, from) >= 0;
    }

    // Waits until the window has had the key-up of vk as sent by a hook (scan code 0).
    bool WaitForSentKeyUp(uint8_t vk, size_t from) {
        return Log.WaitFor([vk](const TLogLine& l) { return l.Kind == "KEYUP" && l.Key == vk && !l.Typed(); },
                           from) >= 0;
    }

private:
    TUniqueHandle m_process;
    HWND m_window = nullptr;
    bool m_ready = false;
};
