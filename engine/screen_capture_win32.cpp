// GetMem: the screen read through GDI. CaptureScreenRect copies a rectangle of the "DISPLAY"
// device into a bitmap; TGdiScreen hands its pixels to ReadScreenState (screen_state.cpp). Reads
// of the cached 64 by 64 window use GDI objects kept for the process (TWindowCaptureSet).
#include "screen_capture_win32.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "pindle_state.h"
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

// The GDI objects of a cached-window read, made at first use and kept for the process: making a
// "DISPLAY" context costs about a millisecond under Wine, the copy of 64 by 64 pixels a few dozen
// microseconds. The copy goes into a 32-bit DIB section, whose pixels are the bitmap bits of a
// 32-bit display's compatible bitmap without the call that fetches them. Made again when a call
// on them fails, when a read misses the marker, and when the screen size has changed; asking
// the size costs as much as the copy under Wine, so it is asked at most every 250 ms.
// One set per process, taken by one thread at a time; a thread that finds it taken uses the
// per-call path.
class TWindowCaptureSet {
public:
    bool TryTake() { return !m_busy.test_and_set(std::memory_order_acquire); }
    void Give() { m_busy.clear(std::memory_order_release); }

    // Copies the cached window; false when this set cannot serve the rectangle exactly as the
    // per-call path would, which then takes over.
    bool Capture(const RECT& rect, std::vector<uint32_t>& pixels, RECT* clamped) {
        if (!m_bits || ScreenSizeMayHaveChanged()) Make();
        if (!m_bits) return false;
        const RECT area{std::clamp(rect.left, 0L, m_horz), std::clamp(rect.top, 0L, m_vert),
                        std::clamp(rect.right, 0L, m_horz), std::clamp(rect.bottom, 0L, m_vert)};
        // a window cut by the screen's edge is rare: the per-call path sizes its bitmap to it
        if (area.right - area.left != MARKER_WINDOW || area.bottom - area.top != MARKER_WINDOW) return false;
        if (!BitBlt(m_memory.Get(), 0, 0, MARKER_WINDOW, MARKER_WINDOW, m_display.Get(), area.left, area.top,
                    SRCCOPY)) {
            Clear();
            return false;
        }
        GdiFlush();
        pixels.assign(m_bits, m_bits + size_t{MARKER_WINDOW} * MARKER_WINDOW);
        *clamped = area;
        return true;
    }

    // The marker was not where the set looked: the screen may have changed under it.
    void Missed() { Clear(); }

private:
    bool ScreenSizeMayHaveChanged() {
        const DWORD now = GetTickCount();
        if (now - m_checkedAt < 250) return false;
        m_checkedAt = now;
        return GetSystemMetrics(SM_CXSCREEN) != m_screenCx || GetSystemMetrics(SM_CYSCREEN) != m_screenCy;
    }

    void Make() {
        Clear();
        m_screenCx = GetSystemMetrics(SM_CXSCREEN);
        m_screenCy = GetSystemMetrics(SM_CYSCREEN);
        m_checkedAt = GetTickCount();
        m_display.Reset(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
        // other depths: the per-call path's bitmap bits are not 32-bit pixels, keep its result
        if (!m_display.Get() || GetDeviceCaps(m_display.Get(), BITSPIXEL) != 32) return Clear();
        m_memory.Reset(CreateCompatibleDC(m_display.Get()));
        if (!m_memory.Get()) return Clear();
        m_horz = GetDeviceCaps(m_display.Get(), HORZRES);
        m_vert = GetDeviceCaps(m_display.Get(), VERTRES);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = MARKER_WINDOW;
        info.bmiHeader.biHeight = -MARKER_WINDOW; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Reset(CreateDIBSection(m_display.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!m_bitmap.Get() || !bits) return Clear();
        m_previous = SelectObject(m_memory.Get(), m_bitmap.Get());
        if (!m_previous || m_previous == HGDI_ERROR) return Clear();
        m_bits = static_cast<const uint32_t*>(bits);
    }

    void Clear() {
        m_bits = nullptr;
        if (m_previous && m_previous != HGDI_ERROR) SelectObject(m_memory.Get(), m_previous);
        m_previous = nullptr;
        m_bitmap.Reset();
        m_memory.Reset();
        m_display.Reset();
    }

    std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
    TUniqueDC m_display, m_memory;
    TUniqueBitmap m_bitmap; // selected into m_memory while m_bits is set
    HGDIOBJ m_previous = nullptr;
    const uint32_t* m_bits = nullptr;
    LONG m_horz = 0, m_vert = 0;
    int m_screenCx = -1, m_screenCy = -1;
    DWORD m_checkedAt = 0;
};

// Never destroyed: at process end the set is dropped with the process, not freed from DllMain.
TWindowCaptureSet& WindowCaptureSet() {
    static TWindowCaptureSet* set = new TWindowCaptureSet;
    return *set;
}

// The screen as ReadScreenState sees it. A 64 by 64 request goes through the kept set when this
// object holds it.
class TGdiScreen : public IScreenCapture {
public:
    explicit TGdiScreen(TWindowCaptureSet* set) : m_set(set) {}

    void GetScreenSize(int* cx, int* cy) override {
        *cx = GetSystemMetrics(SM_CXSCREEN);
        *cy = GetSystemMetrics(SM_CYSCREEN);
    }

    bool Capture(int left, int top, int right, int bottom, std::vector<uint32_t>& pixels, int* width,
                 int* height, int* clampedLeft, int* clampedTop) override {
        const RECT rect{left, top, right, bottom};
        RECT clamped{};
        if (m_set && right - left == MARKER_WINDOW && bottom - top == MARKER_WINDOW &&
            m_set->Capture(rect, pixels, &clamped)) {
            *width = *height = MARKER_WINDOW, *clampedLeft = clamped.left, *clampedTop = clamped.top;
            return true;
        }
        HBITMAP hBitmap = nullptr;
        const TUniqueBitmap bitmap(CaptureScreenRect(rect, &hBitmap, &clamped));
        if (!bitmap.Get()) return false;
        const LONG w = clamped.right - clamped.left, h = clamped.bottom - clamped.top;
        if (w <= 0 || h <= 0) return false;
        // 32 bits a pixel; a buffer of zeros stays an image without a marker if the copy fails
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        GetBitmapBits(bitmap.Get(), static_cast<LONG>(pixels.size() * sizeof(uint32_t)), pixels.data());
        *width = w, *height = h, *clampedLeft = clamped.left, *clampedTop = clamped.top;
        return true;
    }

private:
    TWindowCaptureSet* m_set;
};

// The window's pixel buffer of the thread that holds the set; kept, so that a cached read
// allocates nothing.
std::vector<uint32_t>& WindowPixels() {
    static auto* pixels = new std::vector<uint32_t>(size_t{MARKER_WINDOW} * MARKER_WINDOW);
    return *pixels;
}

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

bool GetMem(TCellTable& cells) {
    TWindowCaptureSet* set = nullptr;
    std::vector<uint32_t>* pixels = nullptr;
    try {
        set = &WindowCaptureSet();
        pixels = &WindowPixels();
    } catch (...) { // no memory for the set: every read takes the per-call path
    }
    if (set && pixels && set->TryTake()) {
        TGdiScreen screen(set);
        bool moved = false;
        const bool found = ReadScreenState(cells, screen, pixels, &moved);
        if (moved) set->Missed();
        set->Give();
        return found;
    }
    TGdiScreen screen(nullptr);
    return ReadScreenState(cells, screen);
}
