// FileList.txt: lines, fields, the plain-name test, the change test and the temporary file's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/file_list.h"

namespace {

std::vector<std::string> Split(const std::string& text) {
    return SplitFileList(text.data(), text.size());
}

} // namespace

TEST(FileList, SplitsLinesAtCrLfOrCrLfAndStopsAtNul) {
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a,1,2", {"a,1,2"}},
        {"a,1,2\r\n", {"a,1,2"}}, // a break at the end begins no line
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}}, // an empty line in the middle
        {"a\r\n\r\n", {"a", ""}},       // two breaks at the end
        {"\n", {""}},
        {"a\n\r", {"a", ""}},                                               // LF CR is two breaks
        {std::string("a,1,2\r\nb,1,2\0c,1,2\r\n", 20), {"a,1,2", "b,1,2"}}, // nothing after a NUL
        {std::string("\0a", 2), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Split(c.text), c.lines) << c.text;
}

TEST(FileList, ParsesEachLineOrCallsItMalformed) {
    const struct {
        const char* line;
        bool ok;
        const char* name;
        int64_t time;
        int32_t size;
    } cases[] = {
        {"Pellmark.exe,133000000000000000,1024", true, "Pellmark.exe", 133000000000000000, 1024},
        {"  Readme.rtf \t, 5 ,  7", true, "Readme.rtf", 5, 7}, // blanks trimmed; spaces before the size
        {"a,-20000000,0", true, "a", -20000000, 0},
        {"a,+3,2147483647", true, "a", 3, 2147483647},
        {"a,9223372036854775807,1", true, "a", 9223372036854775807, 1},
        {"a,-9223372036854775808,1", true, "a", INT64_MIN, 1},
        {",1,2", true, "", 1, 2}, // an empty name parses (and is no plain name)
        {"", false, "", 0, 0},    // an empty line
        {"a,1", false, "", 0, 0}, // one comma
        {"a", false, "", 0, 0},
        {"a,1,2 ", false, "", 0, 0}, // a blank after the size
        {"a,1,2,", false, "", 0, 0}, // a further comma
        {"a,1,2,3", false, "", 0, 0},
        {"a,1,\t2", false, "", 0, 0}, // only spaces are skipped before the size
        {"a,,2", false, "", 0, 0},    // an empty time
        {"a,1,", false, "", 0, 0},    // an empty size
        {"a,1x,2", false, "", 0, 0},
        {"a,9223372036854775808,2", false, "", 0, 0}, // beyond 64 bits
        {"a,1,2147483648", false, "", 0, 0},          // beyond 32 bits
        {"a,1,-1", false, "", 0, 0},                  // no file has a negative size
        {"a,1,0x10", false, "", 0, 0},
        {"a,-,2", false, "", 0, 0},
    };
    for (const auto& c : cases) {
        TYPE_FILEITEM item{"?", -7, -7};
        ASSERT_EQ(ParseFileItem(c.line, item), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_EQ(item.Name, c.name) << c.line;
        EXPECT_EQ(item.Time, c.time) << c.line;
        EXPECT_EQ(item.Size, c.size) << c.line;
    }
    EXPECT_EQ(FileListName("  x.dll  "), "x.dll") << "a line without commas still has a name";
}

TEST(FileList, PlainFileNamesOnly) {
    const struct {
        std::string name;
        bool plain;
    } cases[] = {
        {"Pindle.dll", true},
        {"..\\Pindle.dll", false},
        {"..", false},
        {".", false},
        {"...", false},
        {"sub\\a.txt", false},
        {"sub/a.txt", false},
        {"C:a.txt", false},
        {"C:\\a.txt", false},
        {"", false},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"\xB1\xED.txt", true},    // 表: GBK
        {"\x81\x5C.txt", true},    // a GBK character whose second byte is 0x5C
        {"\x81\x5C\\.txt", false}, // ... followed by a real backslash
        {"\x81\x7C.dll", true},    // ... whose second byte is 0x7C ("|")
        {"\x81\x7C|.dll", false},  // ... followed by a real "|"
        {"\x81/x", true},          // second byte 0x2F, so no slash
        {"a\x81", true},           // a lead byte at the very end
        {"a\\", false},
        // Windows drops dots and blanks at the end: these name another file than they spell.
        {"Pindle.dll.", false},
        {"Pindle.dll . .", false},
        {"Driftel.exe ", false},
        {"a.b.c", true},
        {"Pindle .dll", true}, // a blank inside stays part of the name
        // Devices, with or without an extension, any letter case, blanks before the dot.
        {"CON", false},
        {"con", false},
        {"aux.txt", false},
        {"NUL.txt", false},
        {"nul .txt", false},
        {"COM1.dll", false},
        {"com0", false},
        {"LPT9.tar.gz", false},
        {"PRN", false},
        {"CONIN$", false},
        {"conout$.log", false},
        {"CONSOLE.txt", true},
        {"COM10", true},
        {"COMA", true},
        {"NULL.txt", true},
        {"xNUL.txt", true},
        {"nul\xB1\xED.txt", true}, // a GBK character makes it another name
        // Characters that Windows forbids, and bytes below 0x20.
        {"a<b.txt", false},
        {"a>b.txt", false},
        {"a\"b.txt", false},
        {"a|b.txt", false},
        {"a?.dll", false},
        {"Pindle*.dll", false},
        {"a\x01"
         "b.txt",
         false},
        {"a\x1F", false},
        {"a\tb", false},
        {"a\x7F.txt", true},
        // The form of a short 8.3 alias before the extension, which can name a long file.
        {"PELLMA~1.TMP", false},
        {"pindle~12.dll", false},
        {"~1", false},
        {"a~1b.x.y", false},
        {"~download.part", true},
        {"a~.txt", true},
        {"a.b~1", true},      // in the extension: no alias has that form
        {"\x81~1.txt", true}, // "~" as the second byte of a GBK character
        {"Readme~.rtf", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST(FileList, TheSettingsAndTheWaitingNameAreGuardedInAnyLetterCase) {
    const struct {
        const char* name;
        const char* exe;
        bool guarded;
    } cases[] = {
        {"KEYSET.INI", "Pellmark.exe", true},
        {"keyset.ini", "Pellmark.exe", true},
        {"KEYSET.INI.tmp", "Pellmark.exe", false},
        {"KEYSET.IN", "Pellmark.exe", false},
        {"Pellmark.exe.tmp", "Pellmark.exe", true},
        {"pellmark.EXE.TMP", "Pellmark.exe", true},
        {"Pellmark.exe", "Pellmark.exe", false},
        {"Tool.exe.tmp", "Tool.exe", true},
        {"TOOL.EXE.TMP", "Tool.exe", true},
        // Driftel installs only this name, whatever the running program is called.
        {"Pellmark.exe.tmp", "Tool.exe", true},
        {"Readme.rtf", "Pellmark.exe", false},
        {"Pellmark.exe.tm", "Pellmark.exe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsGuardedFileName(c.name, c.exe), c.guarded) << c.name << " " << c.exe;
}

TEST(FileList, ProgramFilesByExtension) {
    const struct {
        const char* name;
        bool program;
    } cases[] = {{"Pellmark.exe", true}, {"PINDLE.DLL", true},  {"a.Exe", true}, {"exe", false},
                 {"a.exe.tmp", false},   {"Readme.rtf", false}, {"a.dl", false}, {".dll", true}};
    for (const auto& c : cases) EXPECT_EQ(IsProgramFile(c.name), c.program) << c.name;
}

TEST(FileList, SameFileTimeWithinTwoSecondsBothWays) {
    const int64_t t = 133000000000000000;
    const struct {
        int64_t a, b;
        bool same;
    } cases[] = {
        {t, t, true},
        {t, t + 20000000, true},
        {t + 20000000, t, true},
        {t, t + 20000001, false},
        {t + 20000001, t, false},
        {t, t + (int64_t{1} << 32), false}, // a multiple of 2^32 apart: the whole 64 bits count
        {t + (int64_t{3} << 32), t, false},
        {INT64_MAX, INT64_MIN, false}, // no overflow in the difference
        {-10000000, 10000000, true},
    };
    for (const auto& c : cases) EXPECT_EQ(SameFileTime(c.a, c.b), c.same) << c.a << " " << c.b;
}

TEST(FileList, ChangeTestOnSizeAndTime) {
    const TYPE_FILEITEM item{"a", 133000000000000000, 10};
    EXPECT_FALSE(FileDiffers(10, item.Time - 20000000, item));
    EXPECT_TRUE(FileDiffers(11, item.Time, item));
    EXPECT_TRUE(FileDiffers(10, item.Time + 20000001, item));
    // A missing file reads as size 0, time 0.
    EXPECT_TRUE(FileDiffers(0, 0, item));
    EXPECT_FALSE(FileDiffers(0, 0, TYPE_FILEITEM{"empty", 20000000, 0}));
    EXPECT_TRUE(FileDiffers(0, 0, TYPE_FILEITEM{"empty", 20000001, 0}));
}

TEST(FileList, TemporaryNameDiffersFromEveryListedName) {
    EXPECT_EQ(ChooseTempFileName({"a.txt", "Pellmark.exe.tmp"}), "~download.part");
    EXPECT_EQ(ChooseTempFileName({"~DOWNLOAD.part", "~download1.PART"}), "~download2.part");
}
