// Test helper: a borderless top-most window that shows a painted image (the add-on's grid) at a
// screen position, and a wait until the screen shows it. Header-only; tests/wine and the Win32
// benchmarks.
#pragma once

#include <windows.h>

#include <utility>

#include "screen_state.h"
#include "support/screen_painter.h"
#include "raw_input.h"

namespace painted {

using painter::TGameState;
using painter::TImage;

inline const char kWindowClass[] = "TarnwickPaintedGrid";

inline LRESULT CALLBACK PaintedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return DefWindowProcA(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (const auto* image = reinterpret_cast<const TImage*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = image->Width;
        info.bmiHeader.biHeight = -image->Height; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, image->Width, image->Height, 0, 0, 0, image->Height, image->Pixels.data(),
                          &info, DIB_RGB_COLORS);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

inline void RegisterPaintedWindowClass() {
    static const bool registered = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PaintedWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kWindowClass;
        return RegisterClassA(&wc) != 0;
    }();
    (void)registered;
}

// A borderless top-most window at a screen position showing one painted image.
class TPaintedWindow {
public:
    TPaintedWindow(int x, int y, TImage image) : m_image(std::move(image)) {
        RegisterPaintedWindowClass();
        m_hwnd =
            CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kWindowClass, "", WS_POPUP, x, y, m_image.Width,
                            m_image.Height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (!m_hwnd) return;
        SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_image));
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
        UpdateWindow(m_hwnd);
    }
    ~TPaintedWindow() {
        if (m_hwnd) DestroyWindow(m_hwnd);
        PumpMessages();
    }
    TPaintedWindow(const TPaintedWindow&) = delete;
    TPaintedWindow& operator=(const TPaintedWindow&) = delete;

    bool Created() const { return m_hwnd != nullptr; }
    void Move(int x, int y) {
        SetWindowPos(m_hwnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        UpdateWindow(m_hwnd);
    }
    void Hide() { ShowWindow(m_hwnd, SW_HIDE); }

private:
    TImage m_image;
    HWND m_hwnd = nullptr;
};

inline COLORREF ToColorRef(uint32_t pixel) {
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Pumps messages until the screen shows (or, with shown false, no longer shows) the marker and
// the class cell of a grid at (x, y); false after 5 s.
inline bool WaitForGrid(int x, int y, const TGameState& state, bool shown = true) {
    const COLORREF classCell = ToColorRef(painter::BuildCells(state)[0]);
    for (int i = 0; i < 500; ++i) {
        PumpMessages();
        HDC screen = GetDC(nullptr);
        const bool visible = GetPixel(screen, x, y) == ToColorRef(MARKER_COLOR) &&
                             GetPixel(screen, x + 30, y) == ToColorRef(MARKER_COLOR) &&
                             GetPixel(screen, x + 4, y + 4) == classCell;
        ReleaseDC(nullptr, screen);
        if (visible == shown) return true;
        Sleep(10);
    }
    return false;
}

} // namespace painted
