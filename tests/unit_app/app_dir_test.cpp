// The program folder of an executable path, GBK-aware.
#include <gtest/gtest.h>

#include "app/app_dir.h"

TEST(AppDir, FolderOfPath) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"C:\\Games\\Tarnwick\\Pellmark.exe", "C:\\Games\\Tarnwick\\"},
        {"C:\\Pellmark.exe", "C:\\"},
        {"Pellmark.exe", "\\"},
        {"", "\\"},
        // 0x5C as the second byte of a double-byte character is no delimiter
        {"C:\\\x81\x5C\\x.exe", "C:\\\x81\x5C\\"},
        {"C:\\dir\\\x81\x5Cx.exe", "C:\\dir\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
}
