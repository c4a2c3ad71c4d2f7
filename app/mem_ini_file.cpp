// The settings object: reading rules, lookups, the integer rules and the write-back.
#include "mem_ini_file.h"

#include <cstdint>
#include "shared/gbk.h"
#include "shared/hex_digit.h"

namespace {

// Holds an INI text as an ordered list of sections, each an ordered list of lines, and turns it
// back into text. The constructor hands the file's bytes to Parse; lookups go through FindKey,
// with ReadInteger and ReadBool layered on ReadString, and writes end in WriteString, which
// changes memory alone. UpdateFile then formats the whole list and swaps it in for the file.
// IsTrimmed compares as unsigned char, so bytes from 0x80 up, negative where char is signed, stay
// part of the text.
bool IsTrimmed(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string Trim(const std::string& text, size_t begin, size_t end) {
    while (begin < end && IsTrimmed(text[begin])) ++begin;
    while (end > begin && IsTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Independent of the locale: bytes outside a to z, those from 0x80 up included, come back
// unchanged.
unsigned char FoldAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

// Names compare without regard to the case of ASCII letters. A GBK double-byte character
// compares as a whole, so its second byte is never folded: the engine's reader does the same,
// and both must take two names for one entry or for two alike.
bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (IsGbkLeadByte(x)) {
            if (x != y) return false;
            // Folding would take second bytes 0x61 and 0x41 for the same character. A lead byte
            // that ends the name has no second byte to compare.
            if (i + 1 < a.size() && a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (FoldAscii(x) != FoldAscii(y)) {
            return false;
        }
    }
    return true;
}

int DigitValue(char c, int base) {
    const int value = HexDigitValue(c);
    return value < base ? value : -1;
}

// Hexadecimal takes up to 32 bits, so "0xFFFFFFFF" is -1.
bool ParseHex(const std::string& digits, int& out) {
    if (digits.empty()) return false;
    uint64_t value = 0;
    for (char c : digits) {
        const int digit = DigitValue(c, 16);
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
        // Tested after each digit, so value cannot outgrow 64 bits, and leading zeros do not count
        // against the limit.
        if (value > 0xFFFFFFFFu) return false;
    }
    out = static_cast<int>(static_cast<uint32_t>(value));
    return true;
}

bool ParseDecimal(const std::string& text, int& out) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return false;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = DigitValue(text[i], 10);
        if (digit < 0) return false;
        value = value * 10 + digit;
        // Lets 2147483648 through because the sign is applied later: "-2147483648" is accepted,
        // while the same digits without the minus fail the last test.
        if (value > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool ParseInteger(const std::string& text, int& out) {
    // A bare "0x" falls to ParseDecimal and fails at the x, as does "-0x10"; "010" is decimal 10,
    // not octal.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return ParseHex(text.substr(2), out);
    return ParseDecimal(text, out);
}

} // namespace

TMemIniFile::TMemIniFile(const std::string& fileName, TFileSystem& files)
    : m_FileName(fileName),
      m_Files(files) {
    std::string text;
    switch (m_Files.ReadAll(m_FileName, text)) {
    case TFileRead::Read:
        Parse(text);
        break;
    case TFileRead::Missing:
        break;
    case TFileRead::Failed:
        throw EFOpenError("Cannot open file \"" + m_FileName + "\"");
    }
}

void TMemIniFile::Parse(const std::string& text) {
    // A byte-order mark left by an editor would otherwise hide the first section header.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    TSection* section = nullptr;
    while (start < text.size()) {
        // Lines end at LF only, as in the engine's reader: a lone CR stays inside its line.
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text, start, end);
        // Steps over the LF; after a last line without one, start is size + 1, which ends the
        // loop.
        start = end + 1;
        // Comment and blank lines are not stored, so FormatText cannot give them back.
        if (line.empty() || line[0] == ';') continue;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string name = Trim(line, 1, line.size() - 1);
            // A repeated header reopens the earlier section, so its lines join the first one's.
            // The pointer is set anew at each header because emplace_back may move the sections.
            section = FindSection(name);
            if (!section) section = &m_Sections.emplace_back(TSection{name, {}});
            continue;
        }
        if (!section) continue;
        // The first "=" divides the line: "a=b=c" is key "a" with value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            section->Lines.push_back(TLine{false, std::string(), line});
        else
            section->Lines.push_back(TLine{true, Trim(line, 0, equals), Trim(line, equals + 1, line.size())});
    }
}

TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name) {
    for (TSection& section : m_Sections)
        if (SameName(section.Name, name)) return &section;
    return nullptr;
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name) const {
    return const_cast<TMemIniFile*>(this)->FindSection(name);
}

// Of several equal keys the first answers, and it is also the one WriteString changes.
const TMemIniFile::TLine* TMemIniFile::FindKey(const std::string& section, const std::string& ident) const {
    const TSection* found = FindSection(section);
    if (!found) return nullptr;
    for (const TLine& line : found->Lines)
        if (line.IsKey && SameName(line.Key, ident)) return &line;
    return nullptr;
}

std::string TMemIniFile::ReadString(const std::string& section, const std::string& ident,
                                    const std::string& def) const {
    const TLine* line = FindKey(section, ident);
    return line ? line->Value : def;
}

int TMemIniFile::ReadInteger(const std::string& section, const std::string& ident, int def) const {
    int value = 0;
    // The empty default makes a missing key fail in ParseInteger just as an empty value does, so
    // both lead to def.
    return ParseInteger(ReadString(section, ident, std::string()), value) ? value : def;
}

bool TMemIniFile::ReadBool(const std::string& section, const std::string& ident, bool def) const {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteString(const std::string& section, const std::string& ident,
                              const std::string& value) {
    TSection* found = FindSection(section);
    if (!found) found = &m_Sections.emplace_back(TSection{section, {}});
    for (TLine& line : found->Lines) {
        if (line.IsKey && SameName(line.Key, ident)) {
            line.Key = ident;
            line.Value = value;
            return;
        }
    }
    found->Lines.push_back(TLine{true, ident, value});
}

void TMemIniFile::WriteInteger(const std::string& section, const std::string& ident, int value) {
    WriteString(section, ident, std::to_string(value));
}

void TMemIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

std::string TMemIniFile::FormatText() const {
    std::string text;
    for (const TSection& section : m_Sections) {
        text += "[" + section.Name + "]\r\n";
        for (const TLine& line : section.Lines)
            text += (line.IsKey ? line.Key + "=" + line.Value : line.Value) + "\r\n";
        text += "\r\n";
    }
    return text;
}

void TMemIniFile::UpdateFile() {
    const std::string temp = m_FileName + ".tmp";
    // The temporary name is in the same folder, so the move stays a rename. If WriteAll fails, the
    // move is not tried and the old file is not touched.
    if (m_Files.WriteAll(temp, FormatText()) && m_Files.MoveReplacing(temp, m_FileName)) return;
    m_Files.Remove(temp);
    throw EFCreateError("Cannot create file \"" + m_FileName + "\"");
}
