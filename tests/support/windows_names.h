// How Windows resolves the last part of a path to a file, for the test stand-in of the program
// folder (update_fakes.h): letter case of ASCII letters ignored, dots and blanks at the end
// dropped, reserved device names (also with an extension, blanks before the dot included),
// forbidden characters, the main data stream named as "NAME::$DATA", and the short 8.3 alias of
// a long name ("PELLMA~1.TMP" for "Pellmark.exe.tmp"). Names are GBK text: the second byte of a
// double-byte character is never a character of its own. Header-only; tests only.
#pragma once

#include <set>
#include <string>
#include <vector>

namespace winname {

// The characters of a GBK text, one or two bytes each (a lead byte at the end stands alone).
inline std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> chars;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool pair = c >= 0x81 && c <= 0xFE && i + 1 < text.size();
        chars.push_back(text.substr(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return chars;
}

inline std::string Join(const std::vector<std::string>& chars, size_t from = 0, size_t to = std::string::npos) {
    std::string text;
    for (size_t i = from; i < chars.size() && i < to; ++i) text += chars[i];
    return text;
}

// Upper-case ASCII letters; double-byte characters as they are.
inline std::string Folded(const std::string& name) {
    std::string folded;
    for (const std::string& ch : Characters(name)) {
        if (ch.size() == 1 && ch[0] >= 'a' && ch[0] <= 'z')
            folded += static_cast<char>(ch[0] - 'a' + 'A');
        else
            folded += ch;
    }
    return folded;
}

inline bool SameName(const std::string& a, const std::string& b) {
    return Folded(a) == Folded(b);
}

// The folder part of a path (up to its last separator, "\" or "/") and the last part.
inline void SplitPath(const std::string& path, std::string& folder, std::string& part) {
    const auto chars = Characters(path);
    size_t last = chars.size();
    for (size_t i = 0; i < chars.size(); ++i)
        if (chars[i] == "\\" || chars[i] == "/") last = i;
    folder = last == chars.size() ? "" : Join(chars, 0, last);
    part = last == chars.size() ? path : Join(chars, last + 1);
}

enum class TKind { File, Device, Invalid };

struct TPart {
    TKind kind;
    std::string name; // the file name Windows uses (File only)
};

// The last part of a path as Windows takes it.
inline TPart ResolvePart(const std::string& part) {
    auto chars = Characters(part);
    // "NAME::$DATA" is the file NAME itself; any other stream is not a file of the folder.
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] != ":") continue;
        if (Folded(Join(chars, i)) != "::$DATA") return {TKind::Invalid, ""};
        chars.resize(i);
        break;
    }
    for (const std::string& ch : chars)
        if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || std::string("<>\"|?*").find(ch[0]) != std::string::npos))
            return {TKind::Invalid, ""};
    while (!chars.empty() && (chars.back() == "." || chars.back() == " ")) chars.pop_back();
    if (chars.empty()) return {TKind::Invalid, ""};
    // A device whatever follows its name's first dot.
    size_t dot = 0;
    while (dot < chars.size() && chars[dot] != ".") ++dot;
    size_t end = dot;
    while (end > 0 && chars[end - 1] == " ") --end;
    static const std::set<std::string> devices = {
        "CON",  "PRN",  "AUX",  "NUL",  "CONIN$", "CONOUT$", "COM0", "COM1", "COM2", "COM3", "COM4", "COM5",
        "COM6", "COM7", "COM8", "COM9", "LPT0",   "LPT1",    "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7",
        "LPT8", "LPT9"};
    if (devices.count(Folded(Join(chars, 0, end)))) return {TKind::Device, ""};
    return {TKind::File, Join(chars)};
}

// The short alias that a long name gets with number n: up to six characters of the part before
// the last dot, "~", n, and up to three characters of the extension, upper-cased, blanks and
// dots left out; "" for a name that is an 8.3 name itself (and so has no alias).
inline std::string ShortAlias(const std::string& name, int n) {
    const auto chars = Characters(name);
    size_t dot = chars.size(), dots = 0;
    bool blank = false;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == ".") dot = i, ++dots;
        if (chars[i] == " ") blank = true;
    }
    const std::string base = Join(chars, 0, dot);
    const std::string ext = dot == chars.size() ? "" : Join(chars, dot + 1);
    const bool fits = dots <= 1 && !blank && !base.empty() && base.size() <= 8 && ext.size() <= 3;
    if (fits) return "";
    auto shortPart = [](const std::string& text, size_t bytes) {
        std::string out;
        for (const std::string& ch : Characters(text)) {
            if (ch == " " || ch == ".") continue;
            if (out.size() + ch.size() > bytes) break;
            out += ch;
        }
        return Folded(out);
    };
    const std::string number = "~" + std::to_string(n);
    std::string alias = shortPart(base, 8 - number.size()) + number;
    const std::string shortExt = shortPart(ext, 3);
    return shortExt.empty() ? alias : alias + "." + shortExt;
}

} // namespace winname
