// The file age and the file test of Pellmark and Driftel on real files: the local last-write time
// packed as a DOS date and time, and -1 for a folder, a missing file or a time that does not pack.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "shared/file_age.h"
#include "support/temp_dir.h"

namespace {

// Sets the file's last-write time to the given local time.
bool SetLocalWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour, WORD minute,
                       WORD second) {
    SYSTEMTIME local = {};
    local.wYear = year;
    local.wMonth = month;
    local.wDay = day;
    local.wHour = hour;
    local.wMinute = minute;
    local.wSecond = second;
    FILETIME localTime;
    FILETIME utc;
    if (!SystemTimeToFileTime(&local, &localTime) || !LocalFileTimeToFileTime(&localTime, &utc)) return false;
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool set = SetFileTime(file, nullptr, nullptr, &utc) != FALSE;
    CloseHandle(file);
    return set;
}

} // namespace

TEST(FileAge, PacksTheLocalWriteTimeAsDosDateAndTime) {
    TTempDir dir;
    const std::string path = dir.File("Bramweld.lua");
    WriteFileBytes(path, "-- add-on");
    const struct {
        WORD year, month, day, hour, minute, second;
        int32_t age;
    } cases[] = {
        // Seconds are halved, the odd one dropped.
        {2021, 3, 14, 15, 26, 55, (41 << 25) | (3 << 21) | (14 << 16) | (15 << 11) | (26 << 5) | 27},
        {1980, 1, 1, 0, 0, 0, (1 << 21) | (1 << 16)},
        // Year 2044 sets the sign bit: the age is a negative number that is not -1.
        {2044, 12, 31, 23, 59, 58,
         static_cast<int32_t>((64u << 25) | (12u << 21) | (31u << 16) | (23u << 11) | (59u << 5) | 29u)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        ASSERT_TRUE(SetLocalWriteTime(path, c.year, c.month, c.day, c.hour, c.minute, c.second));
        EXPECT_EQ(FileAge(path), c.age);
        EXPECT_TRUE(FileExists(path));
    }
}

TEST(FileAge, IsMinusOneForAFolderAMissingFileAndATimeBefore1980) {
    TTempDir dir;
    const std::string folder = dir.File("Pellmark.exe.tmp");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string old = dir.File("old.txt");
    WriteFileBytes(old, "x");
    ASSERT_TRUE(SetLocalWriteTime(old, 1979, 12, 31, 12, 0, 0));
    for (const std::string& path : {folder, dir.File("missing.exe"), old}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileAge(path), -1);
        EXPECT_FALSE(FileExists(path));
    }
}
