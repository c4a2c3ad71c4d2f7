// GetMem: the screen read through GDI. CaptureScreenRect copies a rectangle of the "DISPLAY"
// device into a bitmap; TGdiScreen hands its pixels to ReadScreenState (screen_state.cpp).
#include "screen_capture_win32.h"

#include <algorithm>

#include "screen_state.h"
#include "shared/win32_handle.h"

namespace {

// Selects an object into a context for the life of the scope, then puts the previous one back.
class TSelection {
public:
    TSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ~TSelection() {
        if (m_previous && m_previous != HGDI_ERROR) SelectObject(m_dc, m_previous);
    }
    TSelection(const TSelection&) = delete;
    TSelection& operator=(const TSelection&) = delete;
    bool Selected() const { return m_previous && m_previous != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

RECT ClampToDevice(const RECT& rect, HDC device) {
    const LONG width = GetDeviceCaps(device, HORZRES), height = GetDeviceCaps(device, VERTRES);
    return RECT{std::clamp(rect.left, 0L, width), std::clamp(rect.top, 0L, height),
                std::clamp(rect.right, 0L, width), std::clamp(rect.bottom, 0L, height)};
}

// The screen as ReadScreenState sees it.
class TGdiScreen : public IScreenCapture {
public:
    void GetScreenSize(int* cx, int* cy) override {
        *cx = GetSystemMetrics(SM_CXSCREEN);
        *cy = GetSystemMetrics(SM_CYSCREEN);
    }

    bool Capture(int left, int top, int right, int bottom, std::vector<uint32_t>& pixels, int* width,
                 int* height, int* clampedLeft, int* clampedTop) override {
        RECT clamped{};
        HBITMAP hBitmap = nullptr;
        const TUniqueBitmap bitmap(CaptureScreenRect(RECT{left, top, right, bottom}, &hBitmap, &clamped));
        if (!bitmap.Get()) return false;
        const LONG w = clamped.right - clamped.left, h = clamped.bottom - clamped.top;
        if (w <= 0 || h <= 0) return false;
        // 32 bits a pixel; a buffer of zeros stays an image without a marker if the copy fails
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        GetBitmapBits(bitmap.Get(), static_cast<LONG>(pixels.size() * sizeof(uint32_t)), pixels.data());
        *width = w, *height = h, *clampedLeft = clamped.left, *clampedTop = clamped.top;
        return true;
    }
};

} // namespace

HBITMAP CaptureScreenRect(const RECT& rect, HBITMAP* phBitmap, RECT* clamped) {
    if (phBitmap) *phBitmap = nullptr;
    if (IsRectEmpty(&rect)) return nullptr;
    const TUniqueDC display(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    if (!display.Get()) return nullptr;
    const TUniqueDC memory(CreateCompatibleDC(display.Get()));
    if (!memory.Get()) return nullptr;

    const RECT area = ClampToDevice(rect, display.Get());
    if (clamped) *clamped = area;
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return nullptr;
    TUniqueBitmap bitmap(CreateCompatibleBitmap(display.Get(), width, height));
    if (!bitmap.Get()) return nullptr;
    {
        const TSelection selection(memory.Get(), bitmap.Get());
        if (!selection.Selected() ||
            !BitBlt(memory.Get(), 0, 0, width, height, display.Get(), area.left, area.top, SRCCOPY))
            return nullptr;
    }
    if (phBitmap) *phBitmap = bitmap.Get();
    return bitmap.Release();
}

bool GetMem(int, int) {
    TGdiScreen screen;
    return ReadScreenState(screen);
}
