// FileList.txt: the server's list of program-folder files (one "name,time,size" line per file),
// the plain-name test (a name judged as Windows resolves it), the names an update run never
// writes, the change test against a local file, and the name of the download's temporary file.
// Text logic only; file_update.cpp uses it for the file update.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TYPE_FILEITEM {
    std::string Name; // a file of the program folder, letter case as the server keeps it
    int64_t Time;     // last-write time as a FILETIME (100 ns units since 1601, UTC)
    int32_t Size;     // bytes
};

// The list text ends at its first NUL or after n bytes. Lines end at CR, LF or CR LF; a line
// break at the very end begins no further line, every other one does.
std::vector<std::string> SplitFileList(const char* text, size_t n);

// The text before the first comma, blanks (bytes up to 0x20) removed at both ends.
std::string FileListName(const std::string& line);
// The text between the first and the second comma, blanks removed at both ends, as a signed
// 64-bit decimal ("+" or "-" allowed); false when there is no second comma or it does not convert.
bool FileListTime(const std::string& line, int64_t& time);
// The text after the second comma as a decimal size: spaces before it are skipped, nothing may
// follow it; false when it does not convert or is negative.
bool FileListSize(const std::string& line, int32_t& size);
// All three fields; false for a malformed line (fewer than two commas, a time or size that does
// not convert, an empty line).
bool ParseFileItem(const std::string& line, TYPE_FILEITEM& item);

// A name that Windows resolves to the file it spells, in the program folder: not empty, at most
// 255 bytes, neither "." nor ".."; no "\", "/", ":", "<", ">", '"', "|", "?", "*" or byte below
// 0x20; no dot or blank at its end (Windows drops them); no device name (CON, PRN, AUX, NUL,
// COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$, any letter case, before the first dot, blanks
// before that dot included); and no "~" followed by a digit before the extension, the form of a
// short 8.3 alias, which can name another, long file. Read as GBK, so that the second byte of a
// double-byte character is never taken for one of these characters.
bool IsPlainFileName(const std::string& name);
// The names an update run never writes, letter case ignored: the settings file KEYSET.INI, and
// the waiting name of a new main program, the running executable's name followed by ".tmp" (and
// "Pellmark.exe.tmp", the one name Driftel installs).
bool IsGuardedFileName(const std::string& name, const std::string& exeName);
// A name ending in ".exe" or ".dll", letter case ignored.
bool IsProgramFile(const std::string& name);

// True when the two times differ by at most 2 seconds (20,000,000 units), the bound included.
bool SameFileTime(int64_t a, int64_t b);
// The change test: the local file's size and last-write time (0 and 0 for a missing file).
bool FileDiffers(uint32_t localSize, int64_t localTime, const TYPE_FILEITEM& item);

// The name of the download's temporary file in the program folder: "~download.part", or with a
// number inserted ("~download1.part", ...) until it matches none of the names (letter case ignored).
std::string ChooseTempFileName(const std::vector<std::string>& names);
