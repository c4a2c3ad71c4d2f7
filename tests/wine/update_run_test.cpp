// Whole update runs under Wine against the test update server: the requests on the wire, the
// program folder after each run, the class-data blocks (read back from another process), every
// failure of the file update leaving the folder as it was, and the connection's edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "shared/class_table.h"
#include "shared/records.h"
#include "shared/win32_handle.h"
#include "update/file_update_platform_win32.h"
#include "wine/support/update_run.h"
#include "wine/support/wine_child.h"

namespace {

using Texts = std::vector<std::string>;
constexpr int64_t kTime = 133000000000000000;
constexpr int64_t kOldTime = kTime - 100000000000; // a local file older than the listed one

const Texts kClassItems = {"LR.INI", "ZS.INI", "SM.INI", "DZ.INI", "FS.INI",
                           "SS.INI", "MS.INI", "QS.INI", "DK.INI", "XD.INI"};

// Valid, Length and the text of a block, read through a read-only view of its name; "absent"
// when no block of that name exists.
std::string DescribeBlock(const std::string& name) {
    TUniqueHandle section(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
    if (!section) return "absent";
    TUniqueView view(MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, 0));
    const auto* block = view.As<TYPE_ZHIYEMEM>();
    if (!block) return "unmapped";
    const size_t n = std::min<size_t>(static_cast<uint32_t>(block->Length), sizeof block->Text);
    return std::to_string(block->Valid) + "," + std::to_string(block->Length) + "," +
           std::string(block->Text, strnlen(block->Text, n));
}

std::vector<std::string> FolderNames(const TTempDir& dir) {
    auto names = dir.List();
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// Another process: every block by name, one description per line, into the file argv[1].
WINE_CHILD(read_blocks) {
    if (argc < 2) return 2;
    std::ofstream out(argv[1], std::ios::binary);
    for (const auto& entry : g_ClassCodes)
        out << entry.BlockName << "=" << DescribeBlock(entry.BlockName) << "\n";
    return out ? 0 : 3;
}

TEST_F(UpdateRunTest, WholeRunUpdatesTwoFilesAndFillsTheTenBlocks) {
    Local("a.txt", "old a");
    Local("same.txt", "same");
    ASSERT_TRUE(SetFileWriteTime(Path("same.txt"), kTime));
    const std::string a = "new a", b(65536, 'b');
    server.SetItem("FileList.txt",
                   ListLine("a.txt", kTime, a.size()) + ListLine("same.txt", kTime + 20000000, 4) +
                       ListLine("b.bin", kTime + 1, b.size()) + ListLine("empty.txt", kTime + 2, 0));
    server.SetItem("a.txt", a);
    server.SetItem("b.bin", b);
    server.SetItem("empty.txt", "");
    ServeSampleClassData(server);

    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_OK);
    EXPECT_TRUE(run.filesUpdated);
    EXPECT_EQ(sink.Last(), "完成");

    EXPECT_EQ(ReadFileBytes(Path("a.txt")), a);
    EXPECT_EQ(ReadFileBytes(Path("b.bin")), b) << "exactly 65,536 bytes";
    EXPECT_EQ(ReadFileBytes(Path("empty.txt")), "");
    EXPECT_EQ(ReadFileBytes(Path("same.txt")), "same");
    EXPECT_EQ(GetFileWriteTime(Path("a.txt")), kTime);
    EXPECT_EQ(GetFileWriteTime(Path("b.bin")), kTime + 1);
    EXPECT_EQ(GetFileWriteTime(Path("empty.txt")), kTime + 2);
    EXPECT_EQ(FolderNames(dir), (Texts{"a.txt", "b.bin", "empty.txt", "same.txt"})) << "no temporary file";

    Texts expected = {"FileList.txt", "a.txt", "b.bin", "empty.txt"};
    expected.insert(expected.end(), kClassItems.begin(), kClassItems.end());
    EXPECT_EQ(server.RequestNames(), expected);
    for (const auto& request : server.Requests()) {
        ASSERT_EQ(request.size(), 264u);
        int32_t head[2];
        std::memcpy(head, request.data(), sizeof head);
        EXPECT_EQ(head[0], 103);
        EXPECT_EQ(head[1], 0);
        const size_t nameEnd = 8 + std::strlen(request.c_str() + 8);
        EXPECT_EQ(request.find_first_not_of('\0', nameEnd), std::string::npos) << request.c_str() + 8;
    }
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_FALSE(server.WaitForClientClose(300)) << "the connection stays open after UPD_OK";

    // The blocks, from another process, while this one holds them.
    const std::string dump = dir.File("blocks.txt");
    ASSERT_EQ(RunChild("read_blocks", "\"" + dump + "\""), 0);
    const std::string text = ReadFileBytes(dump);
    for (const auto& entry : g_ClassCodes) {
        const std::string data = ReadFileBytes(FixturePath(std::string("classdata/") + entry.ItemName));
        const std::string line =
            std::string(entry.BlockName) + "=1," + std::to_string(data.size()) + "," + data;
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << entry.BlockName;
    }
}

TEST_F(UpdateRunTest, UnchangedFilesAndEveryClassRefused) {
    Local("same.txt", "same");
    ASSERT_TRUE(SetFileWriteTime(Path("same.txt"), kTime));
    server.SetItem("FileList.txt", ListLine("same.txt", kTime - 20000000, 4));
    for (const auto& item : kClassItems) server.Refuse(item, 0);
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_OK);
    EXPECT_FALSE(run.filesUpdated);
    for (const auto& entry : g_ClassCodes)
        EXPECT_EQ(DescribeBlock(entry.BlockName), "0,0,") << entry.BlockName;
    EXPECT_EQ(sink.Texts().size(), 12u) << "connecting, ten classes, done: no text per unchanged file";
}

TEST_F(UpdateRunTest, ClassDataReplies) {
    server.SetItem("FileList.txt", "");
    ServeSampleClassData(server);
    server.SetItem("LR.INI", std::string(65528, 'x'));
    server.SetItem("ZS.INI", std::string(65529, 'y'));
    server.SetItem("SM.INI", "");
    const std::string dz = ReadFileBytes(FixturePath("classdata/DZ.INI"));
    server.CloseAfter("DZ.INI", 10); // the connection lost during the fourth class
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_OK) << "no class failure changes the result";
    EXPECT_EQ(DescribeBlock("BRAMWELD_LR"), "1,65528," + std::string(65528, 'x')) << "fills the text area";
    EXPECT_EQ(DescribeBlock("BRAMWELD_ZS"), "0,0,") << "65,529 leaves the class absent";
    EXPECT_EQ(DescribeBlock("BRAMWELD_SM"), "1,0,") << "Value 0";
    EXPECT_EQ(DescribeBlock("BRAMWELD_DZ"), "1," + std::to_string(dz.size()) + "," + dz.substr(0, 10));
    for (const char* name :
         {"BRAMWELD_FS", "BRAMWELD_SS", "BRAMWELD_MS", "BRAMWELD_QS", "BRAMWELD_DK", "BRAMWELD_XD"})
        EXPECT_EQ(DescribeBlock(name), "0,0,") << name;
    const Texts names = server.RequestNames();
    EXPECT_EQ(names, (Texts{"FileList.txt", "LR.INI", "ZS.INI", "SM.INI", "DZ.INI"}))
        << "the oversized class's data is read and dropped, so the next exchanges stay in step";
}

TEST_F(UpdateRunTest, ConnectionLostDuringTheThirdClass) {
    server.SetItem("FileList.txt", "");
    ServeSampleClassData(server);
    const std::string sm = ReadFileBytes(FixturePath("classdata/SM.INI"));
    server.CloseAfter("SM.INI", 25);
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_OK);
    EXPECT_EQ(DescribeBlock("BRAMWELD_LR").substr(0, 2), "1,");
    EXPECT_EQ(DescribeBlock("BRAMWELD_ZS").substr(0, 2), "1,");
    EXPECT_EQ(DescribeBlock("BRAMWELD_SM"), "1," + std::to_string(sm.size()) + "," + sm.substr(0, 25));
    for (const char* name : {"BRAMWELD_DZ", "BRAMWELD_FS", "BRAMWELD_SS", "BRAMWELD_MS", "BRAMWELD_QS",
                             "BRAMWELD_DK", "BRAMWELD_XD"})
        EXPECT_EQ(DescribeBlock(name), "0,0,") << name;
}

// A section of a block's name made smaller by another program: that class is passed over without
// a request and nothing is written into the section; the other classes load.
TEST_F(UpdateRunTest, ShortSectionOfABlockNameIsPassedOver) {
    constexpr DWORD kShort = 4096;
    TUniqueHandle section(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kShort, "BRAMWELD_LR"));
    ASSERT_TRUE(section);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    TUniqueView view(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, kShort));
    ASSERT_TRUE(view);
    auto* bytes = view.As<char>();
    std::memset(bytes, 'q', kShort);
    server.SetItem("FileList.txt", "");
    ServeSampleClassData(server);
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_OK);
    EXPECT_EQ(std::string(bytes, kShort), std::string(kShort, 'q')) << "the short section is left as it was";
    Texts expected = {"FileList.txt"};
    expected.insert(expected.end(), kClassItems.begin() + 1, kClassItems.end());
    EXPECT_EQ(server.RequestNames(), expected);
    EXPECT_EQ(DescribeBlock("BRAMWELD_ZS").substr(0, 2), "1,");
    EXPECT_EQ(DescribeBlock("BRAMWELD_XD").substr(0, 2), "1,");
}

// Each failure of the file update: UPD_FILES_FAILED, the step's status text, every local file
// byte for byte as it was, no temporary file, no class data, and the connection closed.
TEST_F(UpdateRunTest, EveryFileFailureKeepsTheFolder) {
    const std::string list = ListLine("a.txt", kTime, 100000) + ListLine("b.txt", kTime, 1);
    const struct {
        const char* what;
        std::string list;
        void (*arrange)(TTestUpdateServer&, const std::string& dir);
        const char* lastText;      // "" = the file step gives none of its own
        bool serverCloses = false; // the server ends the connection itself
    } cases[] = {
        {"list refused", list, [](TTestUpdateServer& s, const std::string&) { s.Refuse("FileList.txt", 0); },
         "正在连接服务器..."},
        {"list Value 65537", list,
         [](TTestUpdateServer& s, const std::string&) { s.SendValue("FileList.txt", 65537); },
         "正在连接服务器..."},
        {"list cut", list, [](TTestUpdateServer& s, const std::string&) { s.CloseAfter("FileList.txt", 5); },
         "正在连接服务器...", true},
        {"malformed line", ListLine("b.txt", kTime, 1) + "a.txt,1\r\n", nullptr, "正在更新文件：b.txt"},
        {"name with a folder part", "..\\a.txt,1,1\r\n", nullptr, "创建文件失败：..\\a.txt"},
        {"name with a drive", "C:a.txt,1,1\r\n", nullptr, "创建文件失败：C:a.txt"},
        {"file refused", list, [](TTestUpdateServer& s, const std::string&) { s.Refuse("a.txt", 2); },
         "正在更新文件：a.txt"},
        {"another Value", list, [](TTestUpdateServer& s, const std::string&) { s.SendValue("a.txt", 99999); },
         "正在更新文件：a.txt"},
        {"connection lost in a piece", list,
         [](TTestUpdateServer& s, const std::string&) { s.CloseAfter("a.txt", 70000); },
         "接收文件失败：a.txt", true},
        {"temporary file cannot be made", list,
         [](TTestUpdateServer&, const std::string& d) {
             CreateDirectoryA((d + "~download.part").c_str(), nullptr);
         },
         "创建文件失败：a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TUpdateRun scene;
        scene.Local("a.txt", "old a");
        ASSERT_TRUE(SetFileWriteTime(scene.Path("a.txt"), kOldTime));
        scene.server.SetItem("FileList.txt", c.list);
        scene.server.SetItem("a.txt", std::string(100000, 'n'));
        scene.server.SetItem("b.txt", "b");
        ServeSampleClassData(scene.server);
        if (c.arrange) c.arrange(scene.server, g_strAppDir);
        const auto before = FolderNames(scene.dir);
        const TRunOutcome outcome = scene.Run();
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.result, UPD_FILES_FAILED);
        EXPECT_EQ(scene.sink.Last(), c.lastText);
        EXPECT_EQ(ReadFileBytes(scene.Path("a.txt")), "old a");
        EXPECT_EQ(GetFileWriteTime(scene.Path("a.txt")), kOldTime);
        auto after = FolderNames(scene.dir);
        after.erase(std::remove(after.begin(), after.end(), "b.txt"),
                    after.end()); // an earlier line's download
        EXPECT_EQ(after, before);
        const Texts names = scene.server.RequestNames();
        EXPECT_TRUE(std::find(names.begin(), names.end(), "LR.INI") == names.end()) << "no class data";
        if (!c.serverCloses) {
            EXPECT_TRUE(scene.server.WaitForClientClose(5000)) << "the run closes its connection";
        }
    }
}

TEST_F(UpdateRunTest, TargetInUseIsNotReplaced) {
    Local("a.txt", "old a");
    server.SetItem("FileList.txt", ListLine("a.txt", kTime, 5));
    server.SetItem("a.txt", "new a");
    // Held open without delete sharing, as a loaded library is.
    TUniqueHandle held(CreateFileA(Path("a.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_FILES_FAILED);
    EXPECT_EQ(sink.Last(), "创建文件失败：a.txt");
    held.Reset();
    EXPECT_EQ(ReadFileBytes(Path("a.txt")), "old a");
    EXPECT_EQ(FolderNames(dir), Texts{"a.txt"});
}

TEST_F(UpdateRunTest, ProgramFileWithoutAcceptedPublisherIsRefused) {
    // No KEYSET.INI here, so no publisher is accepted: a program file never takes its place.
    Local("Pindle.dll", "old dll");
    server.SetItem("FileList.txt", ListLine("Pindle.dll", kTime, 7));
    server.SetItem("Pindle.dll", "new dll");
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_FILES_FAILED);
    EXPECT_EQ(ReadFileBytes(Path("Pindle.dll")), "old dll");
    EXPECT_EQ(FolderNames(dir), Texts{"Pindle.dll"});
}

TEST_F(UpdateRunTest, HostsAndPorts) {
    server.SetItem("FileList.txt", "");
    ASSERT_TRUE(server.Start());
    ASSERT_NE(server.Port(), 5150);
    const TRunOutcome byName = RunUpdateThread(thread, "localhost", server.Port(), &sink);
    ASSERT_TRUE(byName.ended);
    EXPECT_EQ(byName.result, UPD_OK) << "a host name is looked up, on the port given";
    EXPECT_EQ(server.Connections(), 1);

    TLockedSink unresolved;
    const TRunOutcome noName = RunUpdateThread(thread, "no-such-host.invalid", server.Port(), &unresolved);
    ASSERT_TRUE(noName.ended);
    EXPECT_EQ(noName.result, UPD_RESOLVE_FAILED);
    EXPECT_EQ(unresolved.Last(), "Unable to resolve server: no-such-host.invalid");

    // A port where nothing listens: one taken and given back.
    TTestUpdateServer gone;
    ASSERT_TRUE(gone.Start());
    const int freePort = gone.Port();
    gone.Stop();
    TLockedSink refused;
    const TRunOutcome noListener = RunUpdateThread(thread, "127.0.0.1", freePort, &refused);
    ASSERT_TRUE(noListener.ended);
    EXPECT_EQ(noListener.result, UPD_CONNECT_FAILED);
    EXPECT_EQ(refused.Texts(), (Texts{"正在连接服务器...", "connect() failed: 000000000000274D"}));
}

TEST_F(UpdateRunTest, ServerThatStopsAnsweringKeepsTheRunWaiting) {
    server.SetItem("FileList.txt", "");
    server.StopAnsweringAt("ZS.INI");
    ServeSampleClassData(server);
    const TRunOutcome run = Run(1500);
    EXPECT_FALSE(run.ended) << "no time-out: the run waits for the reply";
    EXPECT_TRUE(thread->bRunning.load());
    server.Stop(); // the lost connection ends the wait; the remaining classes fail on their own
    for (int i = 0; i < 500 && thread->bRunning.load(std::memory_order_acquire); ++i) Sleep(10);
    EXPECT_FALSE(thread->bRunning.load(std::memory_order_acquire));
    EXPECT_EQ(thread->nResult, UPD_OK);
    EXPECT_EQ(DescribeBlock("BRAMWELD_LR").substr(0, 2), "1,");
    EXPECT_EQ(DescribeBlock("BRAMWELD_ZS"), "0,0,");
}
