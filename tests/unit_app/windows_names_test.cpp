// The test stand-in of the program folder finds files as Windows does, so that the file update's
// tests and its fuzz target see what a name would really reach.
#include <gtest/gtest.h>

#include <string>

#include "support/update_fakes.h"

namespace {

const std::string kDir = "C:\\P\\";

} // namespace

TEST(WindowsNames, TheStandInFindsAFileUnderEveryNameThatWindowsResolvesToIt) {
    TFakeFolder folder;
    for (const char* name : {"Pindle.dll", "Pellmark.exe.tmp", "Readme.rtf", "\x81\x5C.txt", "\xB1\x41.txt"})
        folder.files[kDir + name] = {name, 1};
    const struct {
        const char* name;
        const char* finds; // nullptr: no file
    } cases[] = {
        {"Pindle.dll", "Pindle.dll"},
        {"PINDLE.DLL", "Pindle.dll"},
        {"Pindle.dll.", "Pindle.dll"},
        {"Pindle.dll . .", "Pindle.dll"},
        {"Pindle.dll::$DATA", "Pindle.dll"},
        {"Pindle.dll:evil", nullptr},
        {"Pindle .dll", nullptr},
        {"pellma~1.tmp", "Pellmark.exe.tmp"},
        {"PELLMA~2.TMP", nullptr},
        {"README~1.RTF", nullptr}, // an 8.3 name has no alias
        {"\x81\x5C.TXT", "\x81\x5C.txt"},
        {"\xB1\x61.txt", nullptr}, // the second byte of a GBK character keeps its case
        {"Pindle?.dll", nullptr},
        {"NUL.dll", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TFakeFolder::TFile* file = folder.Find(kDir + c.name);
        if (!c.finds) {
            EXPECT_EQ(file, nullptr) << file->bytes;
            continue;
        }
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->bytes, c.finds);
    }
}

TEST(WindowsNames, TheStandInMakesFilesUnderTheNameWindowsKeepsAndOpensDevices) {
    TFakeFolder folder;
    folder.CreateWriteFile(kDir + "Tool.dll . .")->Write("t", 1);
    EXPECT_EQ(folder.files.count(kDir + "Tool.dll"), 1u);
    for (const char* device : {"aux.txt", "NUL", "nul .txt", "COM1.dll", "lpt9", "CONIN$", "conout$.x"}) {
        SCOPED_TRACE(device);
        folder.devicesOpened.clear();
        EXPECT_EQ(folder.GetLocalFileSize(kDir + device), 0u);
        auto writer = folder.CreateWriteFile(kDir + device);
        ASSERT_NE(writer, nullptr);
        EXPECT_TRUE(writer->Write("x", 1));
        EXPECT_EQ(folder.devicesOpened.size(), 2u);
        EXPECT_FALSE(folder.MoveReplacing(kDir + "Tool.dll", kDir + device));
    }
    EXPECT_EQ(folder.files.size(), 1u) << "a device holds nothing";
    for (const char* name : {"COM10", "NULL.txt", "CONSOLE"}) {
        folder.devicesOpened.clear();
        folder.GetLocalFileSize(kDir + name);
        EXPECT_TRUE(folder.devicesOpened.empty()) << name;
    }
}
