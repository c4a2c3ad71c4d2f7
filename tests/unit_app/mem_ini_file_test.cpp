// The settings object: reading rules, the three reads, the writes, the write-back in the file form,
// and write-backs that fail without harming the earlier file.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "mem_ini_file.h"
#include "shared/keyset_names.h"
#include "support/temp_dir.h"

namespace {

// Files held in memory, for the tests of the text rules.
class TMemoryFiles : public TFileSystem {
public:
    TFileRead ReadAll(const std::string& path, std::string& bytes) override {
        const auto it = Files.find(path);
        if (it == Files.end()) return ReadResult == TFileRead::Read ? TFileRead::Missing : ReadResult;
        bytes = it->second;
        return ReadResult;
    }
    bool WriteAll(const std::string& path, const std::string& bytes) override {
        Files[path] = bytes;
        return true;
    }
    bool MoveReplacing(const std::string& from, const std::string& to) override {
        Files[to] = Files[from];
        Files.erase(from);
        return true;
    }
    void Remove(const std::string& path) override { Files.erase(path); }

    std::map<std::string, std::string> Files;
    TFileRead ReadResult = TFileRead::Read;
};

// The platform's files, with one step made to fail.
class TFailingFiles : public TFileSystem {
public:
    enum class TStep { WriteCutOff, Replace };
    explicit TFailingFiles(TStep step) : m_Step(step) {}

    TFileRead ReadAll(const std::string& path, std::string& bytes) override {
        return m_Real.ReadAll(path, bytes);
    }
    bool WriteAll(const std::string& path, const std::string& bytes) override {
        if (m_Step != TStep::WriteCutOff) return m_Real.WriteAll(path, bytes);
        m_Real.WriteAll(path, bytes.substr(0, bytes.size() / 2)); // the disk filled up half-way
        return false;
    }
    bool MoveReplacing(const std::string& from, const std::string& to) override {
        return m_Step != TStep::Replace && m_Real.MoveReplacing(from, to);
    }
    void Remove(const std::string& path) override { m_Real.Remove(path); }

private:
    TStep m_Step;
    TFileSystem& m_Real = GetPlatformFileSystem();
};

const char* const NONE = "<none>";

class MemIniFileText : public ::testing::Test {
protected:
    TMemIniFile Load(const std::string& text) {
        m_Files.Files["KEYSET.INI"] = text;
        return TMemIniFile("KEYSET.INI", m_Files);
    }
    TMemoryFiles m_Files;
};

} // namespace

TEST_F(MemIniFileText, ReadingRulesAndTheFileForm) {
    const TMemIniFile ini = Load("Stray=before any section\r\n"
                                 "  [ MAIN ]  \r\n"
                                 "\tWowPath = C:\\Games\\WoW \t\r\n"
                                 "; comment=1\r\n"
                                 "   ;indented=2\r\n"
                                 "\r\n"
                                 "   \r\n"
                                 "#hash=3\r\n"
                                 "Empty=\r\n"
                                 "Eq = a = b\r\n"
                                 "Quoted=\" x \"\r\n"
                                 "no equals here \r\n"
                                 "[Other]\n"
                                 "Key=other\n"
                                 "Lone=a\rb\n"
                                 "[main]\r\n"
                                 "LastTalent=2\r\n"
                                 "wowpath=second\r\n"
                                 "[猎人]\r\n"
                                 "瞄准流循环=F5");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"MAIN", "WowPath", "C:\\Games\\WoW"},
        {"main", "WOWPATH", "C:\\Games\\WoW"}, // the first of two equal keys
        {"MAIN", "Stray", NONE},
        {"MAIN", "; comment", NONE},
        {"MAIN", ";indented", NONE},
        {"MAIN", "#hash", "3"}, // only ";" begins a comment
        {"MAIN", "Empty", ""},
        {"MAIN", "Eq", "a = b"},
        {"MAIN", "Quoted", "\" x \""},
        {"MAIN", "no equals here", NONE},
        {"MAIN", "LastTalent", "2"}, // a repeated section adds to the first
        {"OTHER", "key", "other"},
        {"Other", "Lone", "a\rb"},
        {"猎人", "瞄准流循环", "F5"},
        {"Missing", "Key", NONE},
        {"MAIN", "", NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, NONE), c.value) << c.section << " / " << c.key;

    EXPECT_EQ(ini.FormatText(), "[MAIN]\r\n"
                                "WowPath=C:\\Games\\WoW\r\n"
                                "#hash=3\r\n"
                                "Empty=\r\n"
                                "Eq=a = b\r\n"
                                "Quoted=\" x \"\r\n"
                                "no equals here\r\n"
                                "LastTalent=2\r\n"
                                "wowpath=second\r\n"
                                "\r\n"
                                "[Other]\r\n"
                                "Key=other\r\n"
                                "Lone=a\rb\r\n"
                                "\r\n"
                                "[猎人]\r\n"
                                "瞄准流循环=F5\r\n"
                                "\r\n");
}

TEST_F(MemIniFileText, EdgesOfTheText) {
    using namespace std::string_literals; // the texts may hold NULs
    const struct {
        std::string text, formatted;
    } cases[] = {
        {"", ""},
        {"\xEF\xBB\xBF[MAIN]\r\nA=1\r\n", "[MAIN]\r\nA=1\r\n\r\n"}, // an editor's byte-order mark
        {"[]\r\n=v\r\n", "[]\r\n=v\r\n\r\n"},
        {"[ ]\r\n[\r\n]\r\n", "[]\r\n[\r\n]\r\n\r\n"},
        {"[a]b]\r\n", "[a]b]\r\n\r\n"},
        {"[S]\r\n\0\0\0\r\n\0 A=1 \0\r\n"s, "[S]\r\nA=1\r\n\r\n"}, // NUL is trimmed like a blank
        {"[S]\r\r\nA=1\r\r\n", "[S]\r\nA=1\r\n\r\n"},
        {"\n\n\r\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Load(c.text).FormatText(), c.formatted) << c.text;
}

TEST_F(MemIniFileText, LetterCaseAndGbkNames) {
    TMemIniFile ini = Load("");
    ini.WriteString(SECTION_MAIN, KEY_SERVER_IP, "update.example.net");
    EXPECT_EQ(ini.ReadString("MAIN", "ServerIp", NONE), "update.example.net");
    EXPECT_EQ(ini.ReadString("main", "SERVERIP", NONE), "update.example.net");
    ini.WriteString("Main", "ServerIp", "10.0.0.1"); // one entry: the line takes the writer's case
    EXPECT_EQ(ini.FormatText(), "[MAIN]\r\nServerIp=10.0.0.1\r\n\r\n");

    // Two GBK characters whose second bytes differ only in ASCII letter case are two names;
    // ASCII letters after a GBK character still fold.
    ini.WriteString("S", "\xB0\x41", "upper");
    ini.WriteString("S", "\xB0\x61", "lower");
    ini.WriteString("S", "猎人x", "1");
    ini.WriteString("S", "猎人X", "2");
    EXPECT_EQ(ini.ReadString("S", "\xB0\x41", NONE), "upper");
    EXPECT_EQ(ini.ReadString("S", "\xB0\x61", NONE), "lower");
    EXPECT_EQ(ini.ReadString("s", "猎人x", NONE), "2");
    EXPECT_EQ(ini.ReadString("S", "\xB0", NONE), NONE); // a lone lead byte matches nothing longer
}

TEST_F(MemIniFileText, IntegerAndBooleanRules) {
    const struct {
        const char* value;
        int integer; // read with the default -99
    } cases[] = {
        {"0", 0},
        {"12", 12},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"0x1F", 31},
        {"0X1f", 31},
        {"0x0000000010", 16},
        {"0xFFFFFFFF", -1},
        {"0x7FFFFFFF", 2147483647},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -99},
        {"-2147483649", -99},
        {"0x100000000", -99},
        {"", -99},
        {"yes", -99},
        {"12abc", -99},
        {"1.5", -99},
        {"1 2", -99},
        {"0x", -99},
        {"0xG", -99},
        {"-0x10", -99},
        {"$10", -99},
        {"-", -99},
        {"+", -99},
        {"\"5\"", -99}, // quotes are kept, so not a number
    };
    TMemIniFile ini = Load("[S]\r\n");
    for (const auto& c : cases) {
        ini.WriteString("S", "K", c.value);
        EXPECT_EQ(ini.ReadInteger("S", "K", -99), c.integer) << '"' << c.value << '"';
        EXPECT_EQ(ini.ReadBool("S", "K", true), c.integer == -99 || c.integer != 0) << c.value;
        EXPECT_EQ(ini.ReadBool("S", "K", false), c.integer != -99 && c.integer != 0) << c.value;
    }
    EXPECT_EQ(ini.ReadInteger("S", "Missing", 5150), 5150);
    EXPECT_TRUE(ini.ReadBool("Missing", "K", true));
    EXPECT_FALSE(ini.ReadBool("Missing", "K", false));
}

TEST_F(MemIniFileText, WritesKeepTheOrderOfFirstWriting) {
    TMemIniFile ini = Load("[MAIN]\r\nWowPath=C:\\WoW\r\n");
    ini.WriteString("B", "one", "1");
    ini.WriteInteger("A", "two", -2);
    ini.WriteBool("B", "three", true);
    ini.WriteBool("main", "Flag", false);
    ini.WriteString("b", "ONE", "changed");
    ini.WriteInteger("MAIN", "WOWPATH", 0x10);
    EXPECT_EQ(ini.ReadInteger("A", "two", 0), -2);
    EXPECT_TRUE(ini.ReadBool("B", "three", false));
    EXPECT_EQ(ini.FormatText(), "[MAIN]\r\nWOWPATH=16\r\nFlag=0\r\n\r\n"
                                "[B]\r\nONE=changed\r\nthree=1\r\n\r\n"
                                "[A]\r\ntwo=-2\r\n\r\n");
}

TEST_F(MemIniFileText, AFileThatCannotBeReadIsNeverReplaced) {
    m_Files.ReadResult = TFileRead::Failed;
    m_Files.Files["KEYSET.INI"] = "[MAIN]\r\nWowPath=C:\\WoW\r\n\r\n";
    EXPECT_THROW(TMemIniFile("KEYSET.INI", m_Files), EFOpenError);
}

namespace {

const std::string HUNTER = "猎人", TREE = "天赋一", CYCLE = "瞄准流循环", SKILL = "稳固射击";

// What the main window's save writes for one cycle with one spell row.
void SaveCycle(TMemIniFile& ini, const std::string& corvane, bool focusCast, bool inUse,
               const std::string& key) {
    ini.WriteString(HUNTER, CYCLE, corvane);
    ini.WriteBool(BuildClassSectionName(HUNTER, CYCLE), KEY_FOCUS_CAST, focusCast);
    ini.WriteString(BuildClassSectionName(HUNTER, CYCLE), SKILL, inUse ? "1" : "0");
    ini.WriteString(BuildClassSectionName(HUNTER, TREE), SKILL, key);
    ini.UpdateFile();
}

const std::string MAIN_ONLY = "[MAIN]\r\nWowPath=C:\\Games\\World of Warcraft\r\n\r\n";

} // namespace

TEST(MemIniFile, SavingACycleIntoAFileWithOnlyMain) {
    TTempDir dir;
    const std::string path = dir.File(KEYSET_FILE_NAME);
    WriteFileBytes(path, MAIN_ONLY);
    {
        TMemIniFile ini(path);
        SaveCycle(ini, "F5", false, true, "CTRL + 1");
    }
    EXPECT_EQ(ReadFileBytes(path), MAIN_ONLY + "[猎人]\r\n瞄准流循环=F5\r\n\r\n"
                                               "[猎人-瞄准流循环]\r\nFocusCast=0\r\n稳固射击=1\r\n\r\n"
                                               "[猎人-天赋一]\r\n稳固射击=CTRL + 1\r\n\r\n");
    EXPECT_EQ(ReadFileBytes(path).substr(MAIN_ONLY.size(), 8), "[\xC1\xD4\xC8\xCB]\r\n"); // GBK on disk

    {
        TMemIniFile ini(path);
        SaveCycle(ini, "Mouse Wheel Up", true, false, "ALT + 2");
    }
    EXPECT_EQ(ReadFileBytes(path), MAIN_ONLY + "[猎人]\r\n瞄准流循环=Mouse Wheel Up\r\n\r\n"
                                               "[猎人-瞄准流循环]\r\nFocusCast=1\r\n稳固射击=0\r\n\r\n"
                                               "[猎人-天赋一]\r\n稳固射击=ALT + 2\r\n\r\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{KEYSET_FILE_NAME});
}

TEST(MemIniFile, HandEditedFileIsWrittenBackInTheFileForm) {
    TTempDir dir;
    const std::string path = dir.File(KEYSET_FILE_NAME);
    WriteFileBytes(path, "[MAIN]\nWowPath=C:\\WoW\n\n[猎人]\n;note\n\n瞄准流循环 = F6 \n");
    TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString(HUNTER, CYCLE, ""), "F6");
    ini.WriteInteger(SECTION_MAIN, KEY_LAST_TALENT, 1);
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path),
              "[MAIN]\r\nWowPath=C:\\WoW\r\nLastTalent=1\r\n\r\n[猎人]\r\n瞄准流循环=F6\r\n\r\n");
}

TEST(MemIniFile, ALoneModifierKeepsItsBlankUntilTheNextLoad) {
    TTempDir dir;
    const std::string path = dir.File(KEYSET_FILE_NAME);
    TMemIniFile ini(path);
    ini.WriteString(BuildClassSectionName(HUNTER, TREE), SKILL, "CTRL + ");
    EXPECT_EQ(ini.ReadString(BuildClassSectionName(HUNTER, TREE), SKILL, ""), "CTRL + ");
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), "[猎人-天赋一]\r\n稳固射击=CTRL + \r\n\r\n");
    EXPECT_EQ(TMemIniFile(path).ReadString(BuildClassSectionName(HUNTER, TREE), SKILL, ""), "CTRL +");
}

TEST(MemIniFile, MissingFileReadsAsEmptyAndOnlyTheWriteBackWrites) {
    TTempDir dir;
    const std::string path = dir.File(KEYSET_FILE_NAME);
    {
        TMemIniFile ini(path);
        EXPECT_EQ(ini.ReadString(SECTION_MAIN, KEY_WOW_PATH, ""), "");
        EXPECT_EQ(ini.ReadInteger(SECTION_MAIN, KEY_LAST_EMPLOYMENT, 0), 0);
        ini.WriteString(SECTION_MAIN, KEY_WOW_PATH, "C:\\WoW");
    }
    EXPECT_TRUE(dir.List().empty()); // dropped without a write-back
    TMemIniFile ini(path);
    ini.UpdateFile(); // an empty object writes an empty file
    EXPECT_EQ(ReadFileBytes(path), "");
    ini.WriteString(SECTION_MAIN, KEY_SERVER_IP, "10.0.0.1");
    ini.WriteInteger(SECTION_MAIN, KEY_SERVER_PORT, 5150);
    ini.UpdateFile();
    EXPECT_EQ(TMemIniFile(path).ReadString(SECTION_MAIN, "ServerIp", ""), "10.0.0.1");
    EXPECT_EQ(TMemIniFile(path).ReadString(SECTION_MAIN, KEY_SERVER_PORT, ""), "5150");
}

TEST(MemIniFile, FailedWriteBackLeavesTheEarlierFileWhole) {
    const std::string earlier = MAIN_ONLY + "[猎人]\r\n瞄准流循环=F5\r\n\r\n";
    enum class TFault { NoFolder, FileNameIsAFolder, WriteCutOff, ReplaceFails };
    for (const TFault fault :
         {TFault::NoFolder, TFault::FileNameIsAFolder, TFault::WriteCutOff, TFault::ReplaceFails}) {
        SCOPED_TRACE(static_cast<int>(fault));
        TTempDir dir;
        std::string path = dir.File(KEYSET_FILE_NAME);
        if (fault == TFault::NoFolder) path = dir.File("no such folder/KEYSET.INI");
        if (fault == TFault::FileNameIsAFolder)
            std::filesystem::create_directory(path);
        else if (fault != TFault::NoFolder)
            WriteFileBytes(path, earlier);
        TFailingFiles failing(fault == TFault::WriteCutOff ? TFailingFiles::TStep::WriteCutOff
                                                           : TFailingFiles::TStep::Replace);
        TFileSystem& files = (fault == TFault::WriteCutOff || fault == TFault::ReplaceFails)
                                 ? static_cast<TFileSystem&>(failing)
                                 : GetPlatformFileSystem();
        TMemIniFile ini(path, files);
        ini.WriteString(HUNTER, CYCLE, "F6");
        ini.WriteString("NEW", "Long", std::string(5000, 'x'));
        EXPECT_THROW(ini.UpdateFile(), EFCreateError);

        const std::vector<std::string> left = dir.List();
        // no temporary file stays, and the earlier file or folder is as it was
        const std::vector<std::string> expected{KEYSET_FILE_NAME};
        EXPECT_EQ(left, fault == TFault::NoFolder ? std::vector<std::string>() : expected);
        if (fault == TFault::FileNameIsAFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(path));
        } else if (fault != TFault::NoFolder) {
            EXPECT_EQ(ReadFileBytes(path), earlier);
        }
    }
}

TEST(MemIniFile, ATemporaryFileLeftByAnInterruptedWriteBackIsReplaced) {
    TTempDir dir;
    const std::string path = dir.File(KEYSET_FILE_NAME);
    WriteFileBytes(path, MAIN_ONLY);
    WriteFileBytes(path + ".tmp", std::string(10000, 'z'));
    TMemIniFile ini(path);
    ini.WriteInteger(SECTION_MAIN, KEY_LAST_EMPLOYMENT, 3);
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path),
              "[MAIN]\r\nWowPath=C:\\Games\\World of Warcraft\r\nLastEmployment=3\r\n\r\n");
    EXPECT_EQ(dir.List(), std::vector<std::string>{KEYSET_FILE_NAME});
}
