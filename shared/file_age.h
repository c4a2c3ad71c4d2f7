// File age and file test, as Pellmark and Driftel use them (Win32 only, file_age_win32.cpp): a
// file's last-write time in local time, packed as a DOS date and time into a signed 32-bit number
// (date in the high 16 bits: year - 1980 in bits 9-15, month in 5-8, day in 0-4; time in the low
// 16 bits: hours in bits 11-15, minutes in 5-10, seconds / 2 in 0-4), or -1 when the path names
// no file (a folder counts as none) or the time cannot be converted.
#pragma once

#include <cstdint>
#include <string>

int32_t FileAge(const std::string& path);
// A file exists when its age is not -1.
bool FileExists(const std::string& path);
