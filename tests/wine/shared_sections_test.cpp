// Pindle's process attach under Wine: the two shared sections, their life across processes and
// across repeated loads in one process.
#include <gtest/gtest.h>

#include <cstring>

#include "shared/object_names.h"
#include "shared/records.h"
#include "wine/support/wine_child.h"

namespace {

using Export = int(__stdcall*)();

// Opens a named section of this session for reading and writing, without creating it.
TUniqueView OpenSection(const char* name, TUniqueHandle& handle) {
    handle.Reset(OpenFileMappingA(FILE_MAP_WRITE, FALSE, name));
    if (!handle) return TUniqueView();
    return TUniqueView(MapViewOfFile(handle.Get(), FILE_MAP_WRITE, 0, 0, 0));
}

size_t SectionSize(const void* view) {
    MEMORY_BASIC_INFORMATION info = {};
    VirtualQuery(view, &info, sizeof info);
    return info.RegionSize;
}

bool AllZero(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

const char kCycleName[] = "\xB2\xE2\xCA\xD4"; // 测试

} // namespace

// Child: loads Pindle, checks what the parent wrote, then answers through its exit code.
WINE_CHILD(reader) {
    TUniqueModule pindle(LoadLibraryA(PindlePath().c_str()));
    if (!pindle) return 10;
    TUniqueHandle hTable, hSpell;
    TUniqueView table = OpenSection(CYCLE_TABLE_NAME, hTable);
    TUniqueView spell = OpenSection(SPELLINFO_NAME, hSpell);
    if (!table || !spell) return 11;
    const auto* record = table.As<TYPE_CYCLEINFO>() + GetCycleRecordIndex(9, 2, 9);
    if (std::strcmp(record->CycleName, kCycleName) != 0) return 12;
    if (spell.As<TYPE_SPELLINFO>()->ConditionIndex != 42) return 13;
    return 0;
}

// Child: loads Pindle in a session where nobody holds the sections; 0 when both are all zero.
WINE_CHILD(fresh) {
    TUniqueModule pindle(LoadLibraryA(PindlePath().c_str()));
    if (!pindle) return 10;
    TUniqueHandle hTable, hSpell;
    TUniqueView table = OpenSection(CYCLE_TABLE_NAME, hTable);
    TUniqueView spell = OpenSection(SPELLINFO_NAME, hSpell);
    if (!table || !spell) return 11;
    if (!AllZero(table.Get(), CYCLE_TABLE_SIZE)) return 12;
    if (!AllZero(spell.Get(), SPELLINFO_SIZE)) return 13;
    return 0;
}

// Child: the writer of the two-process test; holds the sections until its stdin-less wait ends.
WINE_CHILD(writer) {
    TUniqueModule pindle(LoadLibraryA(PindlePath().c_str()));
    if (!pindle) return 10;
    pindle.Reset(); // the sections must stay alive after FreeLibrary
    TUniqueHandle hTable, hSpell;
    {
        TUniqueView table = OpenSection(CYCLE_TABLE_NAME, hTable);
        TUniqueView spell = OpenSection(SPELLINFO_NAME, hSpell);
        if (!table || !spell) return 11;
        std::strcpy(table.As<TYPE_CYCLEINFO>()[GetCycleRecordIndex(9, 2, 9)].CycleName, kCycleName);
        spell.As<TYPE_SPELLINFO>()->ConditionIndex = 42;
    }
    hTable.Reset();
    hSpell.Reset();
    // Only Pindle's own views hold the sections now; a reader child must still see the data.
    const int readerResult = RunChild("reader");
    return readerResult == 0 ? 0 : 20 + readerResult;
}

TEST(Wine, AnsiCodePageIs936) {
    EXPECT_EQ(GetACP(), 936u);
}

TEST(SharedSections, AttachCreatesBothSectionsAtTheirSizes) {
    TUniqueModule pindle(LoadLibraryA(PindlePath().c_str()));
    ASSERT_TRUE(pindle);
    TUniqueHandle hTable, hSpell;
    TUniqueView table = OpenSection(CYCLE_TABLE_NAME, hTable);
    TUniqueView spell = OpenSection(SPELLINFO_NAME, hSpell);
    ASSERT_TRUE(table);
    ASSERT_TRUE(spell);
    EXPECT_GE(SectionSize(table.Get()), size_t{CYCLE_TABLE_SIZE});
    EXPECT_GE(SectionSize(spell.Get()), size_t{SPELLINFO_SIZE});
}

TEST(SharedSections, SecondProcessSeesWhatTheFirstWrote) {
    // Run in children so that this test process holds nothing: afterwards a fresh attach must
    // find new, zero-filled sections.
    EXPECT_EQ(RunChild("writer"), 0);
    EXPECT_EQ(RunChild("fresh"), 0);
}

TEST(SharedSections, RepeatedLoadsKeepOneTableAlive) {
    TUniqueHandle hTable;
    for (int i = 0; i < 1000; ++i) {
        TUniqueModule pindle(LoadLibraryA(PindlePath().c_str()));
        ASSERT_TRUE(pindle) << "load " << i;
        auto uninstall = reinterpret_cast<Export>(GetProcAddress(pindle.Get(), "HGD_UninstallHook"));
        ASSERT_NE(uninstall, nullptr);
        ASSERT_EQ(uninstall(), 0);
        if (i == 0) {
            TUniqueView table = OpenSection(CYCLE_TABLE_NAME, hTable);
            ASSERT_TRUE(table);
            table.As<TYPE_CYCLEINFO>()[7].FocusCast = 1;
            hTable.Reset();
        }
    }
    TUniqueView table = OpenSection(CYCLE_TABLE_NAME, hTable);
    ASSERT_TRUE(table) << "the table died with the last FreeLibrary";
    EXPECT_EQ(table.As<TYPE_CYCLEINFO>()[7].FocusCast, 1);
    // 1,000 views of 8 MB would not fit a 32-bit process; a further large block still does.
    void* big = VirtualAlloc(nullptr, 512u << 20, MEM_RESERVE, PAGE_NOACCESS);
    EXPECT_NE(big, nullptr);
    if (big) VirtualFree(big, 0, MEM_RELEASE);
}
