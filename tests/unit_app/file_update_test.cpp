// The file update over a server and a program folder held in memory: what is requested, what is
// written where, the status texts, and every failure leaving the local files as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/update_fakes.h"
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
    server.items["FileList.txt"] = ListLine("Pellmark.exe", kTime + 50000000, 3) + ListLine("pellmark.exe", kTime, 2) +
                                   ListLine("z.txt", kTime, 1);
    server.items["Pellmark.exe"] = "new";
    server.items["pellmark.exe"] = "lc";
    server.items["z.txt"] = "z";
    EXPECT_EQ(Run(), FILES_UPDATED);
    EXPECT_TRUE(selfUpdate);
    EXPECT_EQ(Bytes("Pellmark.exe"), "running");
    EXPECT_EQ(Bytes("Pellmark.exe.tmp"), "new");
    EXPECT_EQ(Time("Pellmark.exe.tmp"), kTime + 50000000);
    EXPECT_EQ(Bytes("pellmark.exe"), "lc") << "another letter case is an ordinary file";
    EXPECT_EQ(Bytes("z.txt"), "z");
    EXPECT_EQ(folder.verified, (Texts{kDir + "~download.part", kDir + "~download.part"}));
}

TEST_F(FileUpdate, PiecesOfAtMost65536Bytes) {
    const struct {
        size_t size;
        std::vector<uint32_t> pieces;
    } cases[] = {{0, {0}}, {65535, {65535}}, {65536, {65536, 0}}, {65537, {65536, 1}}, {131072, {65536, 65536, 0}}};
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
        {"list refused", [](TFakeServer& s, TFakeFolder&) { s.refuse["FileList.txt"] = 0; }, {}, {"FileList.txt"}},
        {"list Value 65537", [](TFakeServer& s, TFakeFolder&) { s.value["FileList.txt"] = 65537; }, {},
         {"FileList.txt"}},
        {"list Value -1", [](TFakeServer& s, TFakeFolder&) { s.value["FileList.txt"] = -1; }, {}, {"FileList.txt"}},
        {"list cut", [](TFakeServer& s, TFakeFolder&) { s.closeAfter["FileList.txt"] = 5; }, {}, {"FileList.txt"}},
        {"file refused", [](TFakeServer& s, TFakeFolder&) { s.refuse["a.txt"] = 1; }, {"正在更新文件：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"other Value", [](TFakeServer& s, TFakeFolder&) { s.value["a.txt"] = 99999; }, {"正在更新文件：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"file cut", [](TFakeServer& s, TFakeFolder&) { s.closeAfter["a.txt"] = 70000; },
         {"正在更新文件：a.txt", "接收文件失败：a.txt"}, {"FileList.txt", "a.txt"}},
        {"temporary file", [](TFakeServer&, TFakeFolder& f) { f.failCreate = true; },
         {"正在更新文件：a.txt", "创建文件失败：a.txt"}, {"FileList.txt"}},
        {"short write", [](TFakeServer&, TFakeFolder& f) { f.failWriteNumber = 1; }, {"正在更新文件：a.txt"},
         {"FileList.txt", "a.txt"}},
        {"replace", [](TFakeServer&, TFakeFolder& f) { f.failMove = true; },
         {"正在更新文件：a.txt", "创建文件失败：a.txt"}, {"FileList.txt", "a.txt"}},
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
