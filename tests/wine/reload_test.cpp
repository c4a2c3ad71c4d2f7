// ReloadAllZhiYe end to end under Wine: class-data blocks made the way the update run makes
// them, KEYSET.INI beside Pindle.dll, the library loaded by full path, the table read back.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shared/class_table.h"
#include "shared/object_names.h"
#include "shared/records.h"
#include "wine_child.h"

namespace {

// A class-data block held by this process, filled like the update run does: created not
// valid, then the text, its length and the valid mark.
class TClassDataBlock {
public:
    TClassDataBlock(const char* name, const std::string& text) {
        m_section.Reset(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, ZHIYEMEM_SIZE, name));
        if (m_section) m_view.Reset(MapViewOfFile(m_section.Get(), FILE_MAP_WRITE, 0, 0, 0));
        if (!m_view) return;
        auto* block = m_view.As<TYPE_ZHIYEMEM>();
        block->Valid = 0;
        block->Length = 0;
        const size_t n = text.size() < ZHIYEMEM_TEXT_SIZE ? text.size() : ZHIYEMEM_TEXT_SIZE;
        std::memcpy(block->Text, text.data(), n);
        block->Length = static_cast<int32_t>(n);
        block->Valid = 1;
    }
    bool Ok() const { return static_cast<bool>(m_view); }

private:
    TUniqueHandle m_section;
    TUniqueView m_view;
};

// A folder of its own holding a copy of Pindle.dll and a KEYSET.INI.
class TProgramFolder {
public:
    explicit TProgramFolder(const std::string& keyset) {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        m_dir = std::string(temp) + "tarnwick_reload_" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(m_dir.c_str(), nullptr);
        CopyFileA(PindlePath().c_str(), (m_dir + "Pindle.dll").c_str(), FALSE);
        std::ofstream(m_dir + "KEYSET.INI", std::ios::binary) << keyset;
    }
    ~TProgramFolder() {
        DeleteFileA((m_dir + "KEYSET.INI").c_str());
        DeleteFileA((m_dir + "Pindle.dll").c_str());
        RemoveDirectoryA(m_dir.c_str());
    }
    const std::string& Dir() const { return m_dir; }

private:
    std::string m_dir;
};

// Loads Pindle from the folder, runs ReloadAllZhiYe and frees it again, as Pellmark does.
int ReloadFrom(const TProgramFolder& folder) {
    TUniqueModule pindle(LoadLibraryA((folder.Dir() + "Pindle.dll").c_str()));
    if (!pindle) return -1;
    auto reload = reinterpret_cast<int(__stdcall*)()>(GetProcAddress(pindle.Get(), "ReloadAllZhiYe"));
    return reload ? reload() : -2;
}

std::string ReadFixture(const std::string& item) {
    std::ifstream in(std::string(TARNWICK_FIXTURES) + "/classdata/" + item, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const TYPE_CYCLEINFO* CycleTable(TUniqueHandle& section, TUniqueView& view) {
    section.Reset(OpenFileMappingA(FILE_MAP_READ, FALSE, CYCLE_TABLE_NAME));
    if (section) view.Reset(MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, 0));
    return view.As<TYPE_CYCLEINFO>();
}

} // namespace

TEST(Reload, FillsTheTableFromBlocksAndKeyset) {
    const std::string hunter = "猎人", tree = "射击", cycle = "单体";
    TClassDataBlock lr("BRAMWELD_LR", "[MAIN]\r\nEmployment=" + hunter + "\r\nTalent2=" + tree + "\r\n[" + tree +
                                          "]\r\nCycle3=" + cycle + "\r\n[" + cycle +
                                          "]\r\nCondition1=Steady:SpellCD[5]<1\r\nCondition4=IDLE:1\r\n");
    TClassDataBlock dk("BRAMWELD_DK", "[MAIN]\r\nEmployment=D\r\nTalent1=T\r\n[T]\r\nCycle1=C\r\n[C]\r\n"
                                      "Condition2=Strike:HasBuff[1]\r\n");
    ASSERT_TRUE(lr.Ok() && dk.Ok());
    TProgramFolder folder("[" + hunter + "]\r\n" + cycle + "=Mouse Wheel Up\r\n\r\n[" + hunter + "-" + cycle +
                          "]\r\nFocusCast=1\r\n\r\n[" + hunter + "-" + tree + "]\r\nSteady=CTRL + ALT + F2\r\n\r\n"
                          "[D]\r\nC=F7\r\n\r\n[D-T]\r\nStrike=SHIFT + Q\r\n\r\n");
    ASSERT_EQ(ReloadFrom(folder), 0);

    TUniqueHandle section;
    TUniqueView view;
    const TYPE_CYCLEINFO* table = CycleTable(section, view);
    ASSERT_NE(table, nullptr) << "the table must outlive FreeLibrary";

    const TYPE_CYCLEINFO& lrRecord = table[GetCycleRecordIndex(0, 1, 2)];
    EXPECT_EQ(lrRecord.CorvaneKey, (TYPE_HOTKEY{0, 0, 0, VK_WHEEL_UP, {}}));
    EXPECT_EQ(lrRecord.FocusCast, 1);
    EXPECT_EQ(lrRecord.CycleName, cycle);
    EXPECT_EQ(lrRecord.Conditions[0].ConditionIndex, 1);
    EXPECT_STREQ(lrRecord.Conditions[0].Expression, "SpellCD[5]<1");
    EXPECT_EQ(lrRecord.Conditions[0].SpellKey, (TYPE_HOTKEY{0, 1, 1, 0x71, {}}));
    EXPECT_EQ(lrRecord.Conditions[1].ConditionIndex, 4);
    EXPECT_EQ(lrRecord.Conditions[1].SpellKey, (TYPE_HOTKEY{}));
    EXPECT_STREQ(lrRecord.Conditions[2].Expression, "");

    const TYPE_CYCLEINFO& dkRecord = table[GetCycleRecordIndex(9, 0, 0)];
    EXPECT_EQ(dkRecord.CorvaneKey, (TYPE_HOTKEY{0, 0, 0, 0x76, {}}));
    EXPECT_EQ(dkRecord.FocusCast, 0);
    EXPECT_EQ(dkRecord.Conditions[0].ConditionIndex, 2);
    EXPECT_EQ(dkRecord.Conditions[0].SpellKey, (TYPE_HOTKEY{1, 0, 0, 'Q', {}}));

    // Records that no class data names stay as a new table has them.
    const TYPE_CYCLEINFO& untouched = table[GetCycleRecordIndex(0, 0, 0)];
    EXPECT_EQ(untouched.CorvaneKey, (TYPE_HOTKEY{}));
    EXPECT_STREQ(untouched.CycleName, "");
}

TEST(Reload, SampleClassDataLoadsForEveryClass) {
    std::vector<std::unique_ptr<TClassDataBlock>> blocks;
    for (const auto& code : g_ClassCodes) {
        const std::string text = ReadFixture(code.ItemName);
        ASSERT_FALSE(text.empty()) << code.ItemName;
        blocks.push_back(std::make_unique<TClassDataBlock>(code.BlockName, text));
    }
    TProgramFolder folder("[MAIN]\r\nWowPath=C:\\\r\n\r\n");
    ASSERT_EQ(ReloadFrom(folder), 0);

    TUniqueHandle section;
    TUniqueView view;
    const TYPE_CYCLEINFO* table = CycleTable(section, view);
    ASSERT_NE(table, nullptr);
    for (int z = 0; z < ZHIYE_COUNT; ++z) {
        const TYPE_CYCLEINFO& first = table[GetCycleRecordIndex(z, 0, 0)];
        EXPECT_NE(first.CycleName[0], '\0') << g_ClassCodes[z].Code;
        EXPECT_NE(first.Conditions[0].Expression[0], '\0') << g_ClassCodes[z].Code;
    }
}
