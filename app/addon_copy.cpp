// The add-on copy's decisions (see addon_copy.h).
#include "addon_copy.h"

#include "app_dir.h"

const char* const ADDON_FILES[2] = {"Bramweld.lua", "Bramweld.toc"};

std::string GameFolderPrefix(const std::string& wowPath) {
    if (wowPath.empty()) return "";
    const size_t last = LastPathDelimiter(wowPath);
    if (last != std::string::npos && last + 1 == wowPath.size()) return wowPath;
    return wowPath + "\\";
}

std::string AddonFolder(const std::string& gamePrefix) {
    return gamePrefix + "Interface\\AddOns\\Bramweld";
}

bool AddonFileNeedsCopy(int32_t sourceAge, int32_t targetAge) {
    // The packed ages are compared as the 32-bit difference wraps, without overflow in C++.
    const auto difference =
        static_cast<int32_t>(static_cast<uint32_t>(sourceAge) - static_cast<uint32_t>(targetAge));
    return difference > 1;
}
