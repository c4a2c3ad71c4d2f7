// The add-on copy's decisions, apart from the file system: where the add-on's files go in the
// game folder and whether a file is copied, from the two file ages. Portable; the main window's
// FormShow does the folder creation and the copies (forms/addon_copy.cpp).
#pragma once

#include <cstdint>
#include <string>

// The add-on's files, copied in this order.
extern const char* const ADDON_FILES[2];

// The game folder with a backslash added when it lacks one; "" for an empty game folder (no copy
// is made then: the paths would start at the root of the current drive).
std::string GameFolderPrefix(const std::string& wowPath);
// The add-on's folder in the game folder, "Interface\AddOns\Bramweld", after the prefix.
std::string AddonFolder(const std::string& gamePrefix);

// A copy is made when the source's age minus the target's age, as a signed 32-bit subtraction,
// is greater than 1: a missing target (-1) is filled, a missing source is never copied, and a
// difference of 0 or 1 (two seconds within one minute) copies nothing.
bool AddonFileNeedsCopy(int32_t sourceAge, int32_t targetAge);
