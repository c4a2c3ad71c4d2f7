// Test helper: class-data blocks (TYPE_ZHIYEMEM) filled the way the update run fills one, and
// blocks held under a name that CRWINIFILE::OpenShared opens: a real named section under
// Windows, the native stand-in's registry elsewhere. Header-only; both builds.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "shared/records.h"

#ifdef _WIN32
#include <windows.h>

#include "shared/win32_handle.h"
#else
#include "crwinifile_native.h"
#endif

// Clears the block, then writes the text (cut at the block's text size), its length and last
// the valid mark. A negative length stands for the size of the text written; any other is
// written as it is (cut to 32 bits), to test the reader's bounds.
inline void FillClassDataBlock(TYPE_ZHIYEMEM& block, const std::string& text, int32_t valid = 1,
                               int64_t length = -1) {
    std::memset(&block, 0, sizeof block);
    const size_t n = text.size() < sizeof block.Text ? text.size() : sizeof block.Text;
    std::memcpy(block.Text, text.data(), n);
    block.Length = static_cast<int32_t>(length < 0 ? static_cast<int64_t>(n) : length);
    block.Valid = valid;
}

// A class-data block under a name, filled with FillClassDataBlock and held until destroyed or
// released.
class TClassDataBlock {
public:
    TClassDataBlock(std::string name, const std::string& text, int32_t valid = 1, int64_t length = -1)
        : m_name(std::move(name)) {
        m_data = Create();
        if (m_data) FillClassDataBlock(*m_data, text, valid, length);
    }
    ~TClassDataBlock() { Release(); }
    TClassDataBlock(const TClassDataBlock&) = delete;
    TClassDataBlock& operator=(const TClassDataBlock&) = delete;

    const char* Name() const { return m_name.c_str(); }
    // The block itself, writable, as another process may write it at any time; null when none.
    TYPE_ZHIYEMEM* Block() const { return m_data; }
    bool Ok() const { return m_data != nullptr; }
    // Lets go of the block; a reader that opened it keeps what it opened.
    void Release() {
        m_data = nullptr;
#ifdef _WIN32
        m_view.Reset();
        m_section.Reset();
#else
        if (m_block) UnregisterNativeSharedBlock(m_name.c_str());
        m_block.reset();
#endif
    }

private:
#ifdef _WIN32
    TYPE_ZHIYEMEM* Create() {
        m_section.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, ZHIYEMEM_SIZE,
                                           m_name.c_str()));
        if (m_section) m_view.Reset(MapViewOfFile(m_section.Get(), FILE_MAP_WRITE, 0, 0, 0));
        return m_view.As<TYPE_ZHIYEMEM>();
    }
    TUniqueHandle m_section;
    TUniqueView m_view;
#else
    TYPE_ZHIYEMEM* Create() {
        m_block.reset(new TYPE_ZHIYEMEM());
        RegisterNativeSharedBlock(m_name.c_str(), m_block.get());
        return m_block.get();
    }
    std::unique_ptr<TYPE_ZHIYEMEM> m_block;
#endif
    std::string m_name;
    TYPE_ZHIYEMEM* m_data = nullptr;
};
