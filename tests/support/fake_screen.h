// A screen held in memory for ReadScreenState: hands out clamped rectangles of a painted image,
// records every requested rectangle and can fail on request. Header-only and portable.
#pragma once

#include <algorithm>
#include <new>
#include <vector>

#include "screen_state.h"
#include "support/screen_painter.h"

class TFakeScreen : public IScreenCapture {
public:
    struct TRequest {
        int left, top, right, bottom;
        bool operator==(const TRequest& o) const {
            return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
        }
    };
    // A fault stays in force for later captures until the test sets another value.
    enum class TFault { None, NoImage, ShortImage, Throws };

    explicit TFakeScreen(int width = 320, int height = 200, uint32_t background = 0x202020)
        : Screen(width, height, background),
          m_background(background) {}

    // Shows only the state's grid with its marker at (x0, y0).
    void Show(int x0, int y0, const painter::TGameState& state, int cellSize = 2) {
        Screen = painter::PaintScreen(Screen.Width, Screen.Height, x0, y0, state, cellSize, m_background);
    }
    void Clear() { Screen = painter::TImage(Screen.Width, Screen.Height, m_background); }

    void GetScreenSize(int* cx, int* cy) override {
        *cx = Screen.Width;
        *cy = Screen.Height;
    }

    bool Capture(int left, int top, int right, int bottom, std::vector<uint32_t>& pixels, int* width,
                 int* height, int* clampedLeft, int* clampedTop) override {
        // Logged before any fault or clamping, so failed captures appear too.
        if (RecordRequests) Requests.push_back({left, top, right, bottom});
        if (Fault == TFault::Throws) throw std::bad_alloc();
        // On a 320 by 200 screen, a request for (-10, 190, 54, 254) becomes (0, 190, 54, 200): 54
        // by 10 pixels with clamped origin (0, 190).
        left = std::clamp(left, 0, Screen.Width), right = std::clamp(right, 0, Screen.Width);
        top = std::clamp(top, 0, Screen.Height), bottom = std::clamp(bottom, 0, Screen.Height);
        // A rectangle wholly off the screen clamps to nothing and fails here, with the output
        // arguments untouched.
        if (Fault == TFault::NoImage || right <= left || bottom <= top) return false;
        *width = right - left, *height = bottom - top, *clampedLeft = left, *clampedTop = top;
        pixels.resize(static_cast<size_t>(*width) * static_cast<size_t>(*height));
        for (int y = top; y < bottom; ++y) {
            const auto row = Screen.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * Screen.Width;
            std::copy(row + left, row + right,
                      pixels.begin() + static_cast<std::ptrdiff_t>(y - top) * *width);
        }
        // Reports success with one pixel fewer than width * height. The vector cannot be empty
        // here, since empty rectangles have already returned.
        if (Fault == TFault::ShortImage) pixels.pop_back();
        return true;
    }

    painter::TImage Screen;
    std::vector<TRequest> Requests;
    // Turn off for long runs, where Requests would otherwise keep growing.
    bool RecordRequests = true;
    TFault Fault = TFault::None;

private:
    uint32_t m_background;
};
