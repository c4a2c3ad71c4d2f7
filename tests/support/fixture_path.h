// Paths of the files under tests/fixtures, for the native build and for the win32 build under
// Wine, where the host's root is drive Z:.
#pragma once

#include <string>

inline std::string FixturePath(const std::string& relative) {
    std::string path = std::string(TARNWICK_FIXTURES) + "/" + relative;
#ifdef _WIN32
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
#endif
    return path;
}
