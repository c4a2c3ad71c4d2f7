// Downloaded program files under Wine: only a file signed by the accepted publisher (KEYSET.INI)
// takes its place. The fixtures are signed at test time (tests/fixtures/signing), and their test
// root is trusted in this session's own Wine prefix only.
#include <gtest/gtest.h>

#include <windows.h>

#include <wincrypt.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_dir.h"
#include "shared/win32_handle.h"
#include "wine/support/signing.h"
#include "wine/support/update_run.h"

namespace {

using Texts = std::vector<std::string>;
constexpr int64_t kTime = 133000000000000000;

const auto* const g_trust = ::testing::AddGlobalTestEnvironment(new TrustTestRoot);

void AcceptPublisher(const TUpdateRun& scene, const std::string& fingerprint) {
    scene.Local("KEYSET.INI", "[MAIN]\r\nUpdatePublisherSHA256=" + fingerprint + "\r\n");
}

using UpdateSignature = UpdateRunTest;

} // namespace

TEST_F(UpdateSignature, OnlyTheAcceptedPublishersSignaturePlacesAProgramFile) {
    const struct {
        const char* fixture;
        const char* accepting; // whose certificate KEYSET.INI names
        bool accepted;
    } cases[] = {
        {"payload-publisher.exe", "publisher", true},
        {"payload-unsigned.exe", "publisher", false},
        {"payload-other.exe", "publisher", false},
        {"payload-stranger.exe", "publisher", false},
        {"payload-changed.exe", "publisher", false},
        // The named signer, but under a root that nobody trusts: the chain fails.
        {"payload-stranger.exe", "stranger", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " accepting " + c.accepting);
        TUpdateRun scene;
        AcceptPublisher(scene, Fingerprint(c.accepting));
        scene.Local("Tool.exe", "earlier tool");
        const std::string bytes = ReadFileBytes(SigningFile(c.fixture));
        ASSERT_FALSE(bytes.empty());
        scene.server.SetItem("FileList.txt", ListLine("Tool.exe", kTime, bytes.size()));
        scene.server.SetItem("Tool.exe", bytes);
        ServeSampleClassData(scene.server);
        const TRunOutcome outcome = scene.Run();
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.result, c.accepted ? UPD_OK : UPD_FILES_FAILED);
        EXPECT_EQ(ReadFileBytes(scene.Path("Tool.exe")), c.accepted ? bytes : "earlier tool");
        auto names = scene.dir.List();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (Texts{"KEYSET.INI", "Tool.exe"})) << "no temporary file";
        if (!c.accepted) {
            EXPECT_EQ(scene.sink.Last(), "正在更新文件：Tool.exe") << "no status text of its own";
        }
    }
}

TEST_F(UpdateSignature, MissingOrEmptySettingAcceptsNoProgramFile) {
    const std::string bytes = ReadFileBytes(SigningFile("payload-publisher.exe"));
    for (const char* keyset :
         {"", "[MAIN]\r\nUpdatePublisherSHA256=\r\n", "[MAIN]\r\nUpdatePublisherSHA256=12ab\r\n"}) {
        SCOPED_TRACE(keyset);
        TUpdateRun scene;
        if (*keyset) scene.Local("KEYSET.INI", keyset);
        scene.server.SetItem("FileList.txt", ListLine("Pindle.dll", kTime, bytes.size()));
        scene.server.SetItem("Pindle.dll", bytes);
        const TRunOutcome outcome = scene.Run();
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.result, UPD_FILES_FAILED);
        EXPECT_EQ(GetFileAttributesA(scene.Path("Pindle.dll").c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

TEST_F(UpdateSignature, OwnExecutableArrivesAsTmpAndTheRestOfTheListIsHandled) {
    AcceptPublisher(*this, Fingerprint("publisher"));
    const std::string self = ExeFileName();
    Local(self, "running program");
    const std::string bytes = ReadFileBytes(SigningFile("payload-publisher.exe"));
    server.SetItem("FileList.txt", ListLine(self, kTime, bytes.size()) + ListLine("z.txt", kTime, 1));
    server.SetItem(self, bytes);
    server.SetItem("z.txt", "z");
    ServeSampleClassData(server);
    const TRunOutcome run = Run();
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.result, UPD_RESTART);
    EXPECT_FALSE(run.filesUpdated);
    EXPECT_EQ(ReadFileBytes(Path(self)), "running program");
    EXPECT_EQ(ReadFileBytes(Path(self + ".tmp")), bytes);
    EXPECT_EQ(ReadFileBytes(Path("z.txt")), "z");
    EXPECT_EQ(server.RequestNames(), (Texts{"FileList.txt", self, "z.txt"})) << "no class data";
    TUniqueHandle block(OpenFileMappingA(FILE_MAP_READ, FALSE, "BRAMWELD_LR"));
    EXPECT_FALSE(block) << "no blocks are made";
    EXPECT_EQ(sink.Last(), "完成");
    EXPECT_FALSE(server.WaitForClientClose(300)) << "the connection stays open after UPD_RESTART";
}

TEST_F(UpdateSignature, TheSettingsThatTheReleaseShipsAcceptThePublisherAlone) {
    const std::string keyset = ReadFileBytes(SigningFile("release-KEYSET.INI"));
    ASSERT_FALSE(keyset.empty()) << "run the release_keyset_fixture test first";
    for (const char* fixture : {"payload-publisher.exe", "payload-other.exe"}) {
        SCOPED_TRACE(fixture);
        const bool accepted = std::string(fixture) == "payload-publisher.exe";
        TUpdateRun scene;
        scene.Local("KEYSET.INI", keyset);
        const std::string bytes = ReadFileBytes(SigningFile(fixture));
        scene.server.SetItem("FileList.txt", ListLine("Tool.dll", kTime, bytes.size()));
        scene.server.SetItem("Tool.dll", bytes);
        ServeSampleClassData(scene.server);
        const TRunOutcome outcome = scene.Run();
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.result, accepted ? UPD_OK : UPD_FILES_FAILED);
        EXPECT_EQ(ReadFileBytes(scene.Path("Tool.dll")), accepted ? bytes : "");
        EXPECT_EQ(ReadFileBytes(scene.Path("KEYSET.INI")), keyset) << "a run does not write the settings";
    }
}
