// Owning wrappers for Win32 handles (Win32 code only): one template, a traits class per kind of
// handle saying what counts as none and how it is freed.
#pragma once

#include <windows.h>

#include <utility>

template <class T, class Traits> class TUniqueResource {
public:
    TUniqueResource() = default;
    explicit TUniqueResource(T value) : m_value(value) {}
    ~TUniqueResource() { Reset(); }
    TUniqueResource(TUniqueResource&& other) noexcept : m_value(std::exchange(other.m_value, T{})) {}
    TUniqueResource& operator=(TUniqueResource&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_value, T{}));
        return *this;
    }
    TUniqueResource(const TUniqueResource&) = delete;
    TUniqueResource& operator=(const TUniqueResource&) = delete;

    T Get() const { return m_value; }
    bool Valid() const { return Traits::Valid(m_value); }
    explicit operator bool() const { return Valid(); }
    T Release() { return std::exchange(m_value, T{}); }
    void Reset(T value = T{}) {
        if (Valid()) Traits::Free(m_value);
        m_value = value;
    }
    // The pointer as another type (for views of shared sections).
    template <class U> U* As() const { return static_cast<U*>(m_value); }

private:
    T m_value{};
};

// A kernel handle; null and INVALID_HANDLE_VALUE both count as none.
struct THandleTraits {
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Free(HANDLE h) { CloseHandle(h); }
};
using TUniqueHandle = TUniqueResource<HANDLE, THandleTraits>;

// A mapped view of a section.
struct TViewTraits {
    static bool Valid(void* p) { return p != nullptr; }
    static void Free(void* p) { UnmapViewOfFile(p); }
};
using TUniqueView = TUniqueResource<void*, TViewTraits>;

// A module loaded with LoadLibraryA.
struct TModuleTraits {
    static bool Valid(HMODULE h) { return h != nullptr; }
    static void Free(HMODULE h) { FreeLibrary(h); }
};
using TUniqueModule = TUniqueResource<HMODULE, TModuleTraits>;

// A device context made with CreateDCA or CreateCompatibleDC.
struct TDCTraits {
    static bool Valid(HDC dc) { return dc != nullptr; }
    static void Free(HDC dc) { DeleteDC(dc); }
};
using TUniqueDC = TUniqueResource<HDC, TDCTraits>;

// A GDI bitmap.
struct TBitmapTraits {
    static bool Valid(HBITMAP bitmap) { return bitmap != nullptr; }
    static void Free(HBITMAP bitmap) { DeleteObject(bitmap); }
};
using TUniqueBitmap = TUniqueResource<HBITMAP, TBitmapTraits>;
