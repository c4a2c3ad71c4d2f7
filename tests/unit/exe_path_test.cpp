// The folder and file name of an executable path, GBK-aware.
#include <gtest/gtest.h>

#include "shared/exe_path.h"

TEST(ExePath, FolderAndFileName) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Games\\Tarnwick\\Pellmark.exe", "C:\\Games\\Tarnwick\\", "Pellmark.exe"},
        {"C:\\Pellmark.exe", "C:\\", "Pellmark.exe"},
        {"Pellmark.exe", "\\", "Pellmark.exe"},
        {"", "\\", ""},
        // 0x5C as the second byte of a double-byte character is no delimiter
        {"C:\\\x81\x5C\\x.exe", "C:\\\x81\x5C\\", "x.exe"},
        {"C:\\dir\\\x81\x5Cx.exe", "C:\\dir\\", "\x81\x5Cx.exe"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(FileNameOfPath(c.path), c.name) << c.path;
    }
}
