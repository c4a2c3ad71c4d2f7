// Owning wrappers for Win32 handles (Win32 code only).
#pragma once

#include <windows.h>

#include <utility>

// Owns a kernel handle; null and INVALID_HANDLE_VALUE both count as none.
class TUniqueHandle {
public:
    TUniqueHandle() = default;
    explicit TUniqueHandle(HANDLE h) : m_h(h) {}
    ~TUniqueHandle() { Reset(); }
    TUniqueHandle(TUniqueHandle&& other) noexcept : m_h(std::exchange(other.m_h, nullptr)) {}
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_h, nullptr));
        return *this;
    }
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;

    HANDLE Get() const { return m_h; }
    bool Valid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }
    explicit operator bool() const { return Valid(); }
    HANDLE Release() { return std::exchange(m_h, nullptr); }
    void Reset(HANDLE h = nullptr) {
        if (Valid()) CloseHandle(m_h);
        m_h = h;
    }

private:
    HANDLE m_h = nullptr;
};

// Owns a mapped view of a section.
class TUniqueView {
public:
    TUniqueView() = default;
    explicit TUniqueView(void* p) : m_p(p) {}
    ~TUniqueView() { Reset(); }
    TUniqueView(TUniqueView&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    TUniqueView& operator=(TUniqueView&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_p, nullptr));
        return *this;
    }
    TUniqueView(const TUniqueView&) = delete;
    TUniqueView& operator=(const TUniqueView&) = delete;

    void* Get() const { return m_p; }
    template <class T> T* As() const { return static_cast<T*>(m_p); }
    explicit operator bool() const { return m_p != nullptr; }
    void Reset(void* p = nullptr) {
        if (m_p) UnmapViewOfFile(m_p);
        m_p = p;
    }

private:
    void* m_p = nullptr;
};

// Owns a module loaded with LoadLibraryA.
class TUniqueModule {
public:
    TUniqueModule() = default;
    explicit TUniqueModule(HMODULE h) : m_h(h) {}
    ~TUniqueModule() { Reset(); }
    TUniqueModule(TUniqueModule&& other) noexcept : m_h(std::exchange(other.m_h, nullptr)) {}
    TUniqueModule& operator=(TUniqueModule&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.m_h, nullptr));
        return *this;
    }
    TUniqueModule(const TUniqueModule&) = delete;
    TUniqueModule& operator=(const TUniqueModule&) = delete;

    HMODULE Get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }
    void Reset(HMODULE h = nullptr) {
        if (m_h) FreeLibrary(m_h);
        m_h = h;
    }

private:
    HMODULE m_h = nullptr;
};
