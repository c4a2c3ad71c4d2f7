// Win32 test helpers that play Pellmark's role towards Pindle: a program folder with a copy of
// Pindle.dll and a KEYSET.INI, calls of Pindle's exports with the library loaded and freed around
// each call, and the sample class data to fill its class-data blocks with (class_data_block.h).
// Header-only.
#pragma once

#include <windows.h>

#include <string>

#include "shared/win32_handle.h"
#include "support/file_bytes.h"
#include "wine_child.h"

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

    void WriteKeyset(const std::string& keyset) const { WriteFileBytes(m_dir + "KEYSET.INI", keyset); }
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
