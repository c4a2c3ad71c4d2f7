// The file update over a server and a program folder held in memory: what is requested, what is
// written where, the status texts, and every failure leaving the local files as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/update_fakes.h"
#include "update/file_list.h"
#include "update/file_update.h"
#include "update/update_codes.h"

namespace {

using Texts = std::vector<std::string>;
constexpr int64_t kTime = 133000000000000000;
const std::string kDir = "C:\\P\\";

class FileUpdate : public ::testing::Test {
protected:
    int Run() {
        TFileUpdateContext context{server, folder, &sink, kDir, "Pellmark.exe"};
        return RunFileUpdate(context, selfUpdate);
    }
    void Local(const std::string& name, const std::string& bytes, int64_t time) {
        folder.files[kDir + name] = {bytes, time};
    }
    std::string Bytes(const std::string& name) { return folder.files.at(kDir + name).bytes; }
    int64_t Time(const std::string& name) { return folder.files.at(kDir + name).time; }
    bool TempLeft() { return folder.files.count(kDir + "~download.part") != 0; }

    TFakeServer server;
    TFakeFolder folder;
    TRecordingSink sink;
    bool selfUpdate = true;
};

} // namespace

TEST_F(FileUpdate, NothingChangedRequestsOnlyTheList) {
    Local("a.txt", "aaa", kTime + 20000000);
    Local("b.txt", "", 0);
    server.items["FileList.txt"] = ListLine("a.txt", kTime, 3) + ListLine("b.txt", 20000000, 0);
    EXPECT_EQ(Run(), FILES_UNCHANGED);
    EXPECT_FALSE(selfUpdate);
    EXPECT_EQ(server.RequestNames(), Texts{"FileList.txt"});
    EXPECT_EQ(sink.texts, Texts{});
    EXPECT_TRUE(folder.writeSizes.empty());
}

TEST_F(FileUpdate, DownloadsWhatDiffersAndGivesItTheListedTime) {
    Local("a.txt", "old", kTime);
    Local("same.txt", "s", kTime);
    server.items["FileList.txt"] = ListLine("a.txt", kTime + 20000001, 3) + ListLine("same.txt", kTime, 1) +
                                   ListLine("new.txt", kTime, 4);
    server.items["a.txt"] = "new";
    server.items["new.txt"] = "four";
    EXPECT_EQ(Run(), FILES_UPDATED);
    EXPECT_EQ(server.RequestNames(), (Texts{"FileList.txt", "a.txt", "new.txt"}));
    EXPECT_EQ(Bytes("a.txt"), "new");
    EXPECT_EQ(Time("a.txt"), kTime + 20000001);
    EXPECT_EQ(Bytes("new.txt"), "four");
    EXPECT_EQ(Time("new.txt"), kTime);
    EXPECT_EQ(sink.texts, (Texts{"正在更新文件：a.txt", "正在更新文件：new.txt"}));
    EXPECT_FALSE(TempLeft());
    EXPECT_TRUE(folder.verified.empty()) << "no program file here";
}

TEST_F(FileUpdate, OwnExecutableArrivesAsTmpAndLaterLinesStillRun) {
    Local("Pellmark.exe", "running", kTime);
    folder.inUse.insert(kDir + "Pellmark.exe");
    server.items["FileList.txt"] =
        ListLine("Pellmark.exe", kTime + 50000000, 3) + ListLine("z.txt", kTime, 1);
    server.items["Pellmark.exe"] = "new";
    server.items["z.txt"] = "z";
    EXPECT_EQ(Run(), FILES_UPDATED);
    EXPECT_TRUE(selfUpdate);
    EXPECT_EQ(Bytes("Pellmark.exe"), "running");
    EXPECT_EQ(Bytes("Pellmark.exe.tmp"), "new");
    EXPECT_EQ(Time("Pellmark.exe.tmp"), kTime + 50000000);
    EXPECT_EQ(Bytes("z.txt"), "z");
    EXPECT_EQ(folder.verified, Texts{kDir + "~download.part"});
}

// Every listed name that Windows would resolve to another file than it spells, the settings,
// the waiting name, and the running program in another letter case: each with its status
// texts, its result and what was requested. A refused name fails before anything is asked for
// it and leaves the program folder byte for byte as it was.
TEST_F(FileUpdate, HostileNamesPlaceNothingUnchecked) {
    const std::string genuine = ListLine("Pellmark.exe", kTime + 50000000, 7);
    const struct {
        const char* what;
        std::string list;
        int result;
        Texts texts;
        Texts requests;
        Texts added; // files the run added to the folder
    } cases[] = {
        // clang-format off
        {"a trailing dot", ListLine("Pindle.dll.", kTime, 5),
         FILES_FAILED, {"创建文件失败：Pindle.dll."}, {"FileList.txt"}, {}},
        {"dots and blanks", ListLine("Pindle.dll . .", kTime, 5),
         FILES_FAILED, {"创建文件失败：Pindle.dll . ."}, {"FileList.txt"}, {}},
        {"a rich edit library's name", ListLine("Riched20.dll.", kTime, 5),
         FILES_FAILED, {"创建文件失败：Riched20.dll."}, {"FileList.txt"}, {}},
        {"the updater", ListLine("Driftel.exe. ", kTime, 5),
         FILES_FAILED, {"创建文件失败：Driftel.exe."}, {"FileList.txt"}, {}},
        {"the settings", ListLine("KEYSET.INI", kTime, 5),
         FILES_FAILED, {"创建文件失败：KEYSET.INI"}, {"FileList.txt"}, {}},
        {"the settings in small letters", ListLine("keyset.ini", kTime, 5),
         FILES_FAILED, {"创建文件失败：keyset.ini"}, {"FileList.txt"}, {}},
        {"the waiting name", ListLine("Pellmark.exe.tmp", 1, 1),
         FILES_FAILED, {"创建文件失败：Pellmark.exe.tmp"}, {"FileList.txt"}, {}},
        {"the waiting name in other letters", ListLine("pellmark.EXE.TMP", kTime, 5),
         FILES_FAILED, {"创建文件失败：pellmark.EXE.TMP"}, {"FileList.txt"}, {}},
        {"the waiting name after a genuine new program", genuine + ListLine("Pellmark.exe.tmp", kTime, 5),
         FILES_FAILED, {"正在更新文件：Pellmark.exe", "创建文件失败：Pellmark.exe.tmp"},
         {"FileList.txt", "Pellmark.exe"}, {"Pellmark.exe.tmp"}},
        {"the waiting name's short alias after a genuine new program",
         genuine + ListLine("PELLMA~1.TMP", kTime, 5),
         FILES_FAILED, {"正在更新文件：Pellmark.exe", "创建文件失败：PELLMA~1.TMP"},
         {"FileList.txt", "Pellmark.exe"}, {"Pellmark.exe.tmp"}},
        {"a device with an extension", ListLine("aux.txt", kTime, 5),
         FILES_FAILED, {"创建文件失败：aux.txt"}, {"FileList.txt"}, {}},
        {"a device as a library", ListLine("COM1.dll", kTime, 5),
         FILES_FAILED, {"创建文件失败：COM1.dll"}, {"FileList.txt"}, {}},
        {"a device with a blank before the dot", ListLine("NUL .txt", kTime, 5),
         FILES_FAILED, {"创建文件失败：NUL .txt"}, {"FileList.txt"}, {}},
        {"a bare device", ListLine("CON", kTime, 5),
         FILES_FAILED, {"创建文件失败：CON"}, {"FileList.txt"}, {}},
        {"a forbidden character", ListLine("Pindle?.dll", kTime, 5),
         FILES_FAILED, {"创建文件失败：Pindle?.dll"}, {"FileList.txt"}, {}},
        {"a byte below 0x20", ListLine("a\x01.txt", kTime, 5),
         FILES_FAILED, {"创建文件失败：a\x01.txt"}, {"FileList.txt"}, {}},
        {"a GBK name with 0x5C", ListLine("\x81\x5C.txt", kTime, 5),
         FILES_UPDATED, {"正在更新文件：\x81\x5C.txt"}, {"FileList.txt", "\x81\x5C.txt"}, {"\x81\x5C.txt"}},
        {"a GBK library with 0x7C", ListLine("\xB1\x7C.dll", kTime, 5),
         FILES_UPDATED, {"正在更新文件：\xB1\x7C.dll"}, {"FileList.txt", "\xB1\x7C.dll"}, {"\xB1\x7C.dll"}},
        // An ordinary program file: it verifies, but the running file cannot be replaced.
        {"the running program in small letters", ListLine("pellmark.exe", kTime, 5),
         FILES_FAILED, {"正在更新文件：pellmark.exe", "创建文件失败：pellmark.exe"},
         {"FileList.txt", "pellmark.exe"}, {}},
        // clang-format on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server = TFakeServer();
        folder = TFakeFolder();
        sink.texts.clear();
        Local("Pellmark.exe", "running", kTime);
        folder.inUse.insert(kDir + "Pellmark.exe");
        for (const char* name : {"Pindle.dll", "Driftel.exe", "Riched20.dll", "KEYSET.INI", "Readme.rtf"})
            Local(name, std::string("old ") + name, kTime - 99999999);
        const auto before = folder.files;
        server.items["FileList.txt"] = c.list;
        for (const auto& line : SplitFileList(c.list.data(), c.list.size()))
            server.items[FileListName(line)] = FileListName(line) == "Pellmark.exe" ? "genuine" : "bytes";

        EXPECT_EQ(Run(), c.result);
        EXPECT_EQ(sink.texts, c.texts);
        EXPECT_EQ(server.RequestNames(), c.requests);
        EXPECT_TRUE(folder.devicesOpened.empty()) << folder.devicesOpened.front();
        auto after = folder.files;
        for (const auto& name : c.added) {
            ASSERT_EQ(after.count(kDir + name), 1u) << name;
            EXPECT_EQ(after[kDir + name].bytes,
                      name == std::string("Pellmark.exe.tmp") ? "genuine" : "bytes");
            after.erase(kDir + name);
        }
        EXPECT_EQ(after.size(), before.size());
        for (const auto& file : before) EXPECT_EQ(after[file.first].bytes, file.second.bytes) << file.first;
    }
}

TEST_F(FileUpdate, PiecesOfAtMost65536Bytes) {
    const struct {
        size_t size;
        std::vector<uint32_t> pieces;
    } cases[] = {
        {0, {0}}, {65535, {65535}}, {65536, {65536, 0}}, {65537, {65536, 1}}, {131072, {65536, 65536, 0}}};
    for (const auto& c : cases) {
        server = TFakeServer();
        folder = TFakeFolder();
        const std::string data(c.size, 'd');
        server.items["FileList.txt"] = ListLine("f.bin", kTime, c.size);
        server.items["f.bin"] = data;
        EXPECT_EQ(Run(), FILES_UPDATED) << c.size;
        EXPECT_EQ(folder.writeSizes, c.pieces) << c.size;
        EXPECT_EQ(Bytes("f.bin"), data) << c.size;
    }
}

TEST_F(FileUpdate, EveryFailureKeepsTheLocalFileAndLeavesNoTemporaryFile) {
    const std::string list = ListLine("a.txt", kTime, 100000) + ListLine("b.txt", kTime, 1);
    const std::string content(100000, 'n');
    const struct {
        const char* what;
        void (*arrange)(TFakeServer&, TFakeFolder&);
        Texts texts;
        Texts requests;
    } cases[] = {
        {"list refused",
         [](TFakeServer& s, TFakeFolder&) { s.refuse["FileList.txt"] = 0; },
         {},
         {"FileList.txt"}},
        {"list Value 65537",
         [](TFakeServer& s, TFakeFolder&) { s.value["FileList.txt"] = 65537; },
         {},
         {"FileList.txt"}},
        {"list Value -1",
         [](TFakeServer& s, TFakeFolder&) { s.value["FileList.txt"] = -1; },
         {},
         {"FileList.txt"}},
        {"list cut",
         [](TFakeServer& s, TFakeFolder&) { s.closeAfter["FileList.txt"] = 5; },
         {},
         {"FileList.txt"}},
        {"file refused",
         [](TFakeServer& s, TFakeFolder&) { s.refuse["a.txt"] = 1; },
         {"正在更新文件：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"other Value",
         [](TFakeServer& s, TFakeFolder&) { s.value["a.txt"] = 99999; },
         {"正在更新文件：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"file cut",
         [](TFakeServer& s, TFakeFolder&) { s.closeAfter["a.txt"] = 70000; },
         {"正在更新文件：a.txt", "接收文件失败：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"temporary file",
         [](TFakeServer&, TFakeFolder& f) { f.failCreate = true; },
         {"正在更新文件：a.txt", "创建文件失败：a.txt"},
         {"FileList.txt"}},
        {"short write",
         [](TFakeServer&, TFakeFolder& f) { f.failWriteNumber = 1; },
         {"正在更新文件：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"replace",
         [](TFakeServer&, TFakeFolder& f) { f.failMove = true; },
         {"正在更新文件：a.txt", "创建文件失败：a.txt"},
         {"FileList.txt", "a.txt"}},
    };
    for (const auto& c : cases) {
        server = TFakeServer();
        folder = TFakeFolder();
        sink.texts.clear();
        Local("a.txt", "old a", 1);
        server.items["FileList.txt"] = list;
        server.items["a.txt"] = content;
        server.items["b.txt"] = "b";
        c.arrange(server, folder);
        EXPECT_EQ(Run(), FILES_FAILED) << c.what;
        EXPECT_EQ(Bytes("a.txt"), "old a") << c.what;
        EXPECT_EQ(Time("a.txt"), 1) << c.what;
        EXPECT_FALSE(TempLeft()) << c.what;
        EXPECT_EQ(folder.files.count(kDir + "b.txt"), 0u) << c.what;
        EXPECT_EQ(sink.texts, c.texts) << c.what;
        EXPECT_EQ(server.RequestNames(), c.requests) << c.what;
    }
}

TEST_F(FileUpdate, ProgramFileWithoutAcceptedSignatureIsNotPlaced) {
    Local("Pindle.dll", "old", 1);
    server.items["FileList.txt"] = ListLine("Pindle.dll", kTime, 3);
    server.items["Pindle.dll"] = "new";
    folder.acceptSignature = false;
    EXPECT_EQ(Run(), FILES_FAILED);
    EXPECT_EQ(Bytes("Pindle.dll"), "old");
    EXPECT_EQ(folder.verified, Texts{kDir + "~download.part"}) << "checked as the complete temporary file";
    EXPECT_FALSE(TempLeft());
    EXPECT_EQ(sink.texts, Texts{"正在更新文件：Pindle.dll"});
}

TEST_F(FileUpdate, BadLinesFailAndEarlierDownloadsStay) {
    const struct {
        const char* line;
        Texts texts; // after the first file's
    } cases[] = {
        {"b.txt,1\r\n", {}},
        {"b.txt,1,1 \r\n", {}},
        {"b.txt,1,1,\r\n", {}},
        {"\r\n", {}},
        {"..\\b.txt,1,1\r\n", {"创建文件失败：..\\b.txt"}},
        {"sub\\b.txt,1,1\r\n", {"创建文件失败：sub\\b.txt"}},
        {"C:b.txt,1,1\r\n", {"创建文件失败：C:b.txt"}},
        {" ,1,1\r\n", {"创建文件失败："}},
    };
    for (const auto& c : cases) {
        server = TFakeServer();
        folder = TFakeFolder();
        sink.texts.clear();
        server.items["FileList.txt"] = ListLine("a.txt", kTime, 1) + c.line + ListLine("c.txt", kTime, 1);
        server.items["a.txt"] = "a";
        EXPECT_EQ(Run(), FILES_FAILED) << c.line;
        EXPECT_EQ(Bytes("a.txt"), "a") << c.line;
        EXPECT_EQ(server.RequestNames(), (Texts{"FileList.txt", "a.txt"})) << c.line;
        Texts texts{"正在更新文件：a.txt"};
        texts.insert(texts.end(), c.texts.begin(), c.texts.end());
        EXPECT_EQ(sink.texts, texts) << c.line;
    }
}

TEST_F(FileUpdate, UnsettableTimeLetsTheRunGoOn) {
    server.items["FileList.txt"] = ListLine("a.txt", kTime, 1) + ListLine("b.txt", kTime, 1);
    server.items["a.txt"] = "a";
    server.items["b.txt"] = "b";
    folder.failSetTime = true;
    EXPECT_EQ(Run(), FILES_UPDATED);
    EXPECT_EQ(Bytes("a.txt"), "a");
    EXPECT_EQ(Time("a.txt"), 777) << "the new file keeps its own time";
    EXPECT_EQ(Bytes("b.txt"), "b");
}

TEST_F(FileUpdate, ListEndsAtItsNulAndTheTempNameAvoidsListedNames) {
    server.items["FileList.txt"] = ListLine("~download.part", kTime, 1) + std::string(1, '\0') + "junk";
    server.items["~download.part"] = "x";
    EXPECT_EQ(Run(), FILES_UPDATED);
    EXPECT_EQ(Bytes("~download.part"), "x");
    EXPECT_EQ(folder.files.count(kDir + "~download1.part"), 0u);
}
