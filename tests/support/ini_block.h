// Test helper: puts INI text into a class-data block that a CRWINIFILE can open by name (a real
// named section under Windows, the native stand-in's registry elsewhere), and calls the reader
// in the form of whichever build (Pindle's or Pellmark's) the test is linked against.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "crwinifile.h"
#include "shared/records.h"

#ifdef _WIN32
#include <windows.h>

#include "shared/win32_handle.h"
#else
#include "crwinifile_native.h"
#endif

// A class-data block holding text; Length defaults to the text's size. Held until destroyed.
class TTestBlock {
public:
    // nameLength > 0 pads the block's name with "x" to that many bytes.
    explicit TTestBlock(const std::string& text, int32_t valid = 1, int64_t length = -1,
                        size_t nameLength = 0)
        : m_name(UniqueName()) {
        if (m_name.size() < nameLength) m_name.append(nameLength - m_name.size(), 'x');
        TYPE_ZHIYEMEM* block = m_data = Create();
        if (!block) return;
        block->Valid = valid;
        block->Length = static_cast<int32_t>(length < 0 ? static_cast<int64_t>(text.size()) : length);
        std::memcpy(block->Text, text.data(),
                    text.size() < sizeof block->Text ? text.size() : sizeof block->Text);
    }
    ~TTestBlock() {
#ifndef _WIN32
        UnregisterNativeSharedBlock(m_name.c_str());
#endif
    }
    TTestBlock(const TTestBlock&) = delete;
    TTestBlock& operator=(const TTestBlock&) = delete;

    const char* Name() const {
        return m_name.c_str();
    }
    // The block itself, writable, as another process may write it at any time; null when none.
    TYPE_ZHIYEMEM* Block() const {
        return m_data;
    }

private:
    // Unique in the session: test programs run side by side under one Wine server.
    static std::string UniqueName() {
        static int number = 0;
        std::string name = "ini_test_block_" + std::to_string(++number);
#ifdef _WIN32
        name += "_" + std::to_string(GetCurrentProcessId());
#endif
        return name;
    }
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

// OpenShared as Pellmark calls it in its build, plain in Pindle's.
inline int32_t OpenTestBlock(CRWINIFILE& ini, const char* name) {
#ifdef CRWINIFILE_PELLMARK
    return ini.OpenShared(name, CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE, 1);
#else
    return ini.OpenShared(name);
#endif
}

// GetString as Pellmark calls it in its build (default text ""), plain in Pindle's.
inline int32_t GetTestString(CRWINIFILE& ini, const char* section, const char* key, char* out,
                             uint32_t size) {
#ifdef CRWINIFILE_PELLMARK
    return ini.GetString(section, key, out, size, "");
#else
    return ini.GetString(section, key, out, size);
#endif
}
