// FileList.txt lines, the plain-name test, the guarded names and the change test.
#include "file_list.h"

#include <cstring>
#include <limits>

#include "shared/gbk.h"
#include "shared/keyset_names.h"

namespace {

bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string Trim(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// An optional sign and one or more decimal digits making up the whole text, within [low, high].
bool ConvertDecimal(const std::string& text, int64_t low, int64_t high, int64_t& value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return false;
    // Accumulate as a negative number, whose range holds the lowest value.
    const int64_t lowest = std::numeric_limits<int64_t>::min();
    int64_t result = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        const int digit = text[i] - '0';
        if (result < (lowest + digit) / 10) return false;
        result = result * 10 - digit;
    }
    if (!negative) {
        if (result == lowest) return false;
        result = -result;
    }
    if (result < low || result > high) return false;
    value = result;
    return true;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && EqualIgnoringCase(text.substr(text.size() - end.size()), end);
}

// A device of Windows: the name's part before its first dot, blanks at its end dropped, is one
// of the reserved device names, letter case ignored ("nul", "Aux.txt", "COM1 .dll").
bool NamesDevice(const std::string& name) {
    std::string base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    static const char* const devices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* device : devices)
        if (EqualIgnoringCase(base, device)) return true;
    if (base.size() != 4 || base[3] < '0' || base[3] > '9') return false;
    const std::string word = base.substr(0, 3);
    return EqualIgnoringCase(word, "COM") || EqualIgnoringCase(word, "LPT");
}

// A "~" followed by a digit before the extension (the last dot), read as GBK: the form of a
// short alias such as "PELLMA~1.TMP", which names the long file it was made for.
bool HasShortAliasForm(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t end = dot == std::string::npos ? name.size() : dot;
    for (size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (IsGbkLeadByte(c)) {
            ++i;
            continue;
        }
        if (c == '~' && i + 1 < end && name[i + 1] >= '0' && name[i + 1] <= '9') return true;
    }
    return false;
}

} // namespace

std::vector<std::string> SplitFileList(const char* text, size_t n) {
    std::vector<std::string> lines;
    size_t end = 0;
    while (end < n && text[end] != '\0') ++end;
    size_t start = 0;
    while (start < end) {
        size_t stop = start;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n') ++stop;
        lines.emplace_back(text + start, stop - start);
        if (stop < end && text[stop] == '\r' && stop + 1 < end && text[stop + 1] == '\n') ++stop;
        start = stop + 1;
    }
    return lines;
}

std::string FileListName(const std::string& line) {
    return Trim(line.substr(0, line.find(',')));
}

bool FileListTime(const std::string& line, int64_t& time) {
    const size_t first = line.find(',');
    if (first == std::string::npos) return false;
    const size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return false;
    return ConvertDecimal(Trim(line.substr(first + 1, second - first - 1)),
                          std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), time);
}

bool FileListSize(const std::string& line, int32_t& size) {
    const size_t first = line.find(',');
    if (first == std::string::npos) return false;
    const size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return false;
    size_t start = second + 1;
    while (start < line.size() && line[start] == ' ') ++start;
    int64_t value = 0;
    if (!ConvertDecimal(line.substr(start), 0, std::numeric_limits<int32_t>::max(), value)) return false;
    size = static_cast<int32_t>(value);
    return true;
}

bool ParseFileItem(const std::string& line, TYPE_FILEITEM& item) {
    if (!FileListTime(line, item.Time) || !FileListSize(line, item.Size)) return false;
    item.Name = FileListName(line);
    return true;
}

bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name.size() > 255) return false;
    // Windows drops dots and blanks at the end ("." and ".." among such names).
    if (name.back() == '.' || name.back() == ' ') return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (IsGbkLeadByte(c) && i + 1 < name.size()) {
            ++i; // the second byte of a GBK character, 0x5C and 0x7C included, is no character of its own
            continue;
        }
        if (c < 0x20 || std::strchr("\\/:<>\"|?*", c)) return false;
    }
    return !NamesDevice(name) && !HasShortAliasForm(name);
}

bool IsGuardedFileName(const std::string& name, const std::string& exeName) {
    return EqualIgnoringCase(name, KEYSET_FILE_NAME) || EqualIgnoringCase(name, exeName + ".tmp") ||
           EqualIgnoringCase(name, "Pellmark.exe.tmp");
}

bool IsProgramFile(const std::string& name) {
    return EndsWithIgnoringCase(name, ".exe") || EndsWithIgnoringCase(name, ".dll");
}

bool SameFileTime(int64_t a, int64_t b) {
    // The exact difference, in unsigned arithmetic so that it cannot overflow.
    const uint64_t difference = a >= b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                                       : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    return difference <= 20000000u;
}

bool FileDiffers(uint32_t localSize, int64_t localTime, const TYPE_FILEITEM& item) {
    return localSize != static_cast<uint32_t>(item.Size) || !SameFileTime(item.Time, localTime);
}

std::string ChooseTempFileName(const std::vector<std::string>& names) {
    for (int n = 0;; ++n) {
        const std::string candidate = "~download" + (n ? std::to_string(n) : std::string()) + ".part";
        bool taken = false;
        for (const auto& name : names) taken = taken || EqualIgnoringCase(name, candidate);
        if (!taken) return candidate;
    }
}
