// Win32 test helpers that play Pellmark's role towards Pindle: class-data blocks filled the way
// the update run fills them, a program folder with a copy of Pindle.dll and a KEYSET.INI, and
// calls of Pindle's exports with the library loaded and freed around each call. Header-only;
// for the tests under tests/wine only.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

#include "shared/records.h"
#include "shared/win32_handle.h"
#include "support/file_bytes.h"
#include "wine_child.h"

// A class-data block held by this process, filled like the update run does: created not
// valid, then the text, its length and the valid mark.
class TClassDataBlock {
public:
    TClassDataBlock(const char* name, const std::string& text) {
        m_section.Reset(
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, ZHIYEMEM_SIZE, name));
        if (m_section) m_view.Reset(MapViewOfFile(m_section.Get(), FILE_MAP_WRITE, 0, 0, 0));
        if (!m_view) return;
        auto* block = m_view.As<TYPE_ZHIYEMEM>();
        block->Valid = 0;
        block->Length = 0;
        const size_t n = text.size() < ZHIYEMEM_TEXT_SIZE ? text.size() : ZHIYEMEM_TEXT_SIZE;
        std::memcpy(block->Text, text.data(), n);
        block->Length = static_cast<int32_t>(n);
        block->Valid = 1;
    }
    bool Ok() const { return static_cast<bool>(m_view); }

private:
    TUniqueHandle m_section;
    TUniqueView m_view;
};

// Removes a folder (path with a trailing backslash) and everything in it; what is held stays.
inline void RemoveFolderTree(const std::string& dir) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((dir + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolderTree(dir + name + "\\");
            else
                DeleteFileA((dir + name).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(dir.c_str());
}

// A folder of its own (under the temp folder, named after the prefix and this process) holding
// a copy of Pindle.dll and a KEYSET.INI (tests may add more). Pindle pins itself in every process
// that loads it, so the copy cannot be deleted while this process lives: the folder is left
// behind, and removed by a later test with the same prefix once nothing holds it.
class TProgramFolder {
public:
    TProgramFolder(const std::string& prefix, const std::string& keyset) {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        RemoveLeftFolders(temp, prefix);
        m_dir = std::string(temp) + prefix + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_dir.c_str(), nullptr);
        CopyFileA(PindlePath().c_str(), PindleCopy().c_str(), FALSE);
        WriteKeyset(keyset);
    }
    ~TProgramFolder() { RemoveFolderTree(m_dir); }
    TProgramFolder(const TProgramFolder&) = delete;
    TProgramFolder& operator=(const TProgramFolder&) = delete;

    void WriteKeyset(const std::string& keyset) const {
        WriteFileBytes(m_dir + "KEYSET.INI", keyset);
    }
    const std::string& Dir() const { return m_dir; }
    std::string PindleCopy() const { return m_dir + "Pindle.dll"; }

private:
    static void RemoveLeftFolders(const std::string& temp, const std::string& prefix) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((temp + prefix + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return;
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveFolderTree(temp + found.cFileName + "\\");
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }

    std::string m_dir;
};

// Loads Pindle from the folder, calls one of its exports and frees it again, as Pellmark does.
// -1 when the library does not load, -2 when it lacks the export.
inline int CallPindle(const TProgramFolder& folder, const char* exportName) {
    TUniqueModule pindle(LoadLibraryA(folder.PindleCopy().c_str()));
    if (!pindle) return -1;
    auto call = reinterpret_cast<int(__stdcall*)()>(GetProcAddress(pindle.Get(), exportName));
    return call ? call() : -2;
}

// A file of the sample class data (tests/fixtures/classdata), as its GBK bytes.
inline std::string ReadClassDataFixture(const std::string& item) {
    return ReadFileBytes(std::string(TARNWICK_FIXTURES) + "/classdata/" + item);
}
