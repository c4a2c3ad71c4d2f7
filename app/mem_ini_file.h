// Pellmark's settings object for KEYSET.INI: the whole file held in memory, read and changed by
// section and key (letter case ignored), and written back whole in the settings file form:
// "[name]" lines, "key=value" lines, an empty line after each section, CR LF on every line, no
// byte-order mark, sections and keys in the order in which they were first written.
// Each use makes a fresh object; only UpdateFile writes the file.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "file_system.h"

// A file that could not be read or written.
class EFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The file exists but cannot be read.
class EFOpenError : public EFileError {
public:
    using EFileError::EFileError;
};
// The write-back could not create or write the file; the earlier file is unchanged.
class EFCreateError : public EFileError {
public:
    using EFileError::EFileError;
};

class TMemIniFile {
public:
    // Reads the whole file; a missing file reads as an empty one. Throws EFOpenError when the file
    // exists but cannot be read, so that a later write-back cannot replace settings it never saw.
    explicit TMemIniFile(const std::string& fileName, TFileSystem& files = GetPlatformFileSystem());

    const std::string& FileName() const { return m_FileName; }

    // The value when the section and the key exist (an empty value reads as ""), else def.
    std::string ReadString(const std::string& section, const std::string& ident,
                           const std::string& def) const;
    // Decimal, or hexadecimal after "0x"/"0X"; def when missing, empty or not a 32-bit number.
    int ReadInteger(const std::string& section, const std::string& ident, int def) const;
    // The integer read with def as 1 or 0; true when it is not 0.
    bool ReadBool(const std::string& section, const std::string& ident, bool def) const;

    // A missing section is added at the end, a missing key at the end of its section; an existing
    // key's line becomes ident=value, in the writer's letter case.
    void WriteString(const std::string& section, const std::string& ident, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& ident, int value);
    void WriteBool(const std::string& section, const std::string& ident, bool value);

    // The file's text as the write-back writes it.
    std::string FormatText() const;
    // Writes the text beside the file and puts it in the file's place in one step, so that a
    // failure at any point leaves the earlier file whole. Throws EFCreateError on failure.
    void UpdateFile();

private:
    struct TLine {
        bool IsKey; // false: a line without "=", kept as it was read (in Value)
        std::string Key;
        std::string Value;
    };
    struct TSection {
        std::string Name;
        std::vector<TLine> Lines;
    };

    void Parse(const std::string& text);
    TSection* FindSection(const std::string& name);
    const TSection* FindSection(const std::string& name) const;
    const TLine* FindKey(const std::string& section, const std::string& ident) const;

    std::string m_FileName;
    TFileSystem& m_Files;
    std::vector<TSection> m_Sections;
};
