// How Windows resolves the last part of a path to a file, for the test stand-in of the program
// folder (update_fakes.h): letter case of ASCII letters ignored, dots and blanks at the end
// dropped, reserved device names (also with an extension, blanks before the dot included),
// forbidden characters, the main data stream named as "NAME::$DATA", and the short 8.3 alias of
// a long name ("PELLMA~1.TMP" for "Pellmark.exe.tmp"). Names are GBK text: the second byte of a
// double-byte character is never a character of its own. Header-only; tests only.
#pragma once

#include <cstring>
#include <string>

namespace winname {

// The length in bytes of the GBK character at i: 2 for a lead byte with a byte after it, else 1.
inline size_t CharLength(const std::string& text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    return c >= 0x81 && c <= 0xFE && i + 1 < text.size() ? 2 : 1;
}

// The byte offset of the first single-byte character c at or after from, or npos.
inline size_t FindChar(const std::string& text, char c, size_t from = 0) {
    for (size_t i = from; i < text.size(); i += CharLength(text, i))
        if (text[i] == c && CharLength(text, i) == 1) return i;
    return std::string::npos;
}

// Upper-case ASCII letters; double-byte characters as they are.
inline std::string Folded(const std::string& name) {
    std::string folded = name;
    for (size_t i = 0; i < folded.size(); i += CharLength(folded, i))
        if (CharLength(folded, i) == 1 && folded[i] >= 'a' && folded[i] <= 'z')
            folded[i] = static_cast<char>(folded[i] - 'a' + 'A');
    return folded;
}

inline bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && Folded(a) == Folded(b);
}

// The folder part of a path (up to its last separator, "\" or "/") and the last part.
inline void SplitPath(const std::string& path, std::string& folder, std::string& part) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); i += CharLength(path, i))
        if (CharLength(path, i) == 1 && (path[i] == '\\' || path[i] == '/')) last = i;
    folder = last == std::string::npos ? "" : path.substr(0, last);
    part = last == std::string::npos ? path : path.substr(last + 1);
}

enum class TKind { File, Device, Invalid };

struct TPart {
    TKind kind;
    std::string name; // the file name Windows uses (File only)
};

// The last part of a path as Windows takes it.
inline TPart ResolvePart(std::string part) {
    // "NAME::$DATA" is the file NAME itself; any other stream is not a file of the folder.
    const size_t colon = FindChar(part, ':');
    if (colon != std::string::npos) {
        if (Folded(part.substr(colon)) != "::$DATA") return {TKind::Invalid, ""};
        part.resize(colon);
    }
    for (size_t i = 0; i < part.size(); i += CharLength(part, i)) {
        const auto c = static_cast<unsigned char>(part[i]);
        if (CharLength(part, i) == 1 && (c < 0x20 || std::strchr("<>\"|?*", c))) return {TKind::Invalid, ""};
    }
    // Dots and blanks are single bytes, and never the second byte of a character.
    while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
    if (part.empty()) return {TKind::Invalid, ""};
    // A device whatever follows its name's first dot.
    std::string base = part.substr(0, FindChar(part, '.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    base = Folded(base);
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : devices)
        if (base == device) return {TKind::Device, ""};
    if (base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
        base[3] >= '0' && base[3] <= '9')
        return {TKind::Device, ""};
    return {TKind::File, part};
}

// The short alias that a long name gets with number n: up to six characters of the part before
// the last dot, "~", n, and up to three characters of the extension, upper-cased, blanks and
// dots left out; "" for a name that is an 8.3 name itself (and so has no alias).
inline std::string ShortAlias(const std::string& name, int n) {
    size_t dot = std::string::npos, dots = 0;
    for (size_t i = FindChar(name, '.'); i != std::string::npos; i = FindChar(name, '.', i + 1))
        dot = i, ++dots;
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    const bool fits = dots <= 1 && FindChar(name, ' ') == std::string::npos && !base.empty() &&
                      base.size() <= 8 && ext.size() <= 3;
    if (fits) return "";
    auto shortPart = [](const std::string& text, size_t bytes) {
        std::string out;
        for (size_t i = 0; i < text.size(); i += CharLength(text, i)) {
            const size_t length = CharLength(text, i);
            if (length == 1 && (text[i] == ' ' || text[i] == '.')) continue;
            if (out.size() + length > bytes) break;
            out.append(text, i, length);
        }
        return Folded(out);
    };
    const std::string number = "~" + std::to_string(n);
    const std::string alias = shortPart(base, 8 - number.size()) + number;
    const std::string shortExt = shortPart(ext, 3);
    return shortExt.empty() ? alias : alias + "." + shortExt;
}

} // namespace winname
