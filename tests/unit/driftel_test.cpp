// Driftel's tries against a fake program folder: when the swap happens (also into the gap that a
// failed rename left), what it touches, that every try ends in the two-second sleep, and that
// nothing escapes as an exception.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "updater/driftel.h"

namespace {

const std::string kFolder = "C:\\Games\\\xCB\\xFE\\"; // a GBK folder name
const std::string kTmp = kFolder + "Pellmark.exe.tmp";
const std::string kExe = kFolder + "Pellmark.exe";
const std::string kReadme = kFolder + "Readme.rtf";

// A program folder: files by path with their content, folders, the files that running programs
// were started from, and a log of every operation in the order made.
class TFakeFolder : public TDriftelPlatform {
public:
    std::string ownPath = kFolder + "Driftel.exe";
    std::map<std::string, std::string> files;
    std::set<std::string> folders;
    std::set<std::string> running;
    int oldEndsAfterPauses = -1; // the running Pellmark.exe ends during this pause (1 = the first)
    int renameFailures = 0;      // this many renames fail, the first ones
    int throwAtPause = 0;        // 1: a std::runtime_error, 2: an int, during the third pause
    std::vector<std::string> log;
    std::vector<std::string> startedContents;

    std::string OwnPath() override { return ownPath; }
    bool IsFile(const std::string& path) override {
        log.push_back("test " + path);
        return files.count(path) != 0;
    }
    bool Delete(const std::string& path) override {
        log.push_back("delete " + path);
        if (running.count(path) || !files.count(path)) return false;
        files.erase(path);
        return true;
    }
    bool IsAbsent(const std::string& path) override {
        log.push_back("absent " + path);
        return !files.count(path) && !folders.count(path);
    }
    void Rename(const std::string& from, const std::string& to) override {
        log.push_back("rename " + from + " " + to);
        if (renameFailures > 0) {
            --renameFailures;
            return;
        }
        if (!files.count(from) || files.count(to) || folders.count(to)) return;
        files[to] = files[from];
        files.erase(from);
    }
    void Start(const std::string& path) override {
        log.push_back("start " + path);
        if (!files.count(path)) return;
        startedContents.push_back(files[path]);
        running.insert(path);
    }
    void Pause(uint32_t ms) override {
        log.push_back("pause " + std::to_string(ms));
        ++m_pauses;
        if (m_pauses == oldEndsAfterPauses) running.erase(kExe);
        if (m_pauses == 3 && throwAtPause == 1) throw std::runtime_error("disk on fire");
        if (m_pauses == 3 && throwAtPause == 2) throw 42;
    }
    void ShowException(const std::string& text) override { log.push_back("box [" + text + "]"); }

private:
    int m_pauses = 0;
};

// The log of a try that finds no downloaded program, one whose delete fails while the program is
// there, one that swaps after its delete, one that swaps into the gap of a missing program.
void NoTmpTry(std::vector<std::string>& log) {
    log.insert(log.end(), {"test " + kTmp, "pause 2000"});
}
void WaitingTry(std::vector<std::string>& log) {
    log.insert(log.end(), {"test " + kTmp, "delete " + kExe, "absent " + kExe, "pause 2000"});
}
void SwapTry(std::vector<std::string>& log) {
    log.insert(log.end(), {"test " + kTmp, "delete " + kExe, "rename " + kTmp + " " + kExe,
                           "delete " + kReadme, "start " + kExe, "pause 2000"});
}
void GapSwapTry(std::vector<std::string>& log) {
    log.insert(log.end(), {"test " + kTmp, "delete " + kExe, "absent " + kExe, "rename " + kTmp + " " + kExe,
                           "delete " + kReadme, "start " + kExe, "pause 2000"});
}

TFakeFolder FolderWithUpdate() {
    TFakeFolder folder;
    folder.files = {{kExe, "old"}, {kTmp, "new"}, {kReadme, "notes"}, {kFolder + "KEYSET.INI", "keys"}};
    folder.running = {kExe};
    return folder;
}

} // namespace

TEST(Driftel, SwapsAtTheFirstTryAfterTheOldProgramEndedAndStillMakesTenTries) {
    // The old Pellmark ends about 5 s in, during the third pause: the fourth try, at about 6 s,
    // swaps, and the six tries after it find no downloaded program.
    TFakeFolder folder = FolderWithUpdate();
    folder.oldEndsAfterPauses = 3;
    EXPECT_EQ(RunDriftel(folder), 0);

    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) WaitingTry(expected);
    SwapTry(expected);
    for (int i = 0; i < 6; ++i) NoTmpTry(expected);
    EXPECT_EQ(folder.log, expected);
    const std::map<std::string, std::string> after = {{kExe, "new"}, {kFolder + "KEYSET.INI", "keys"}};
    EXPECT_EQ(folder.files, after);
    EXPECT_EQ(folder.startedContents, std::vector<std::string>{"new"});
}

TEST(Driftel, LeavesTheFolderAsItWasWhenNoTryCanSwap) {
    const struct {
        const char* what;
        bool tmp;
        bool oldRuns;
    } cases[] = {
        {"no downloaded program, nothing running", false, false},
        {"the old program never ends", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TFakeFolder folder = FolderWithUpdate();
        if (!c.tmp) folder.files.erase(kTmp);
        if (!c.oldRuns) folder.running.clear();
        const auto before = folder.files;
        EXPECT_EQ(RunDriftel(folder), 0);

        std::vector<std::string> expected;
        for (int i = 0; i < kDriftelTries; ++i) c.tmp ? WaitingTry(expected) : NoTmpTry(expected);
        EXPECT_EQ(folder.log, expected);
        EXPECT_EQ(folder.files, before);
        EXPECT_TRUE(folder.startedContents.empty());
    }
}

TEST(Driftel, ARenameThatFailedAfterItsDeleteIsMadeAgainAtTheNextTry) {
    // The first rename fails: the notes are deleted and the start finds no program; the second
    // try finds no program to delete, swaps into the gap and starts the new one.
    TFakeFolder folder = FolderWithUpdate();
    folder.running.clear();
    folder.renameFailures = 1;
    EXPECT_EQ(RunDriftel(folder), 0);

    std::vector<std::string> expected;
    SwapTry(expected);
    GapSwapTry(expected);
    for (int i = 2; i < kDriftelTries; ++i) NoTmpTry(expected);
    EXPECT_EQ(folder.log, expected);
    const std::map<std::string, std::string> after = {{kExe, "new"}, {kFolder + "KEYSET.INI", "keys"}};
    EXPECT_EQ(folder.files, after);
    EXPECT_EQ(folder.startedContents, std::vector<std::string>{"new"});
}

TEST(Driftel, ARenameThatNeverSucceedsIsTriedAtEveryTryAndTheDownloadWaits) {
    TFakeFolder folder = FolderWithUpdate();
    folder.running.clear();
    folder.renameFailures = kDriftelTries;
    EXPECT_EQ(RunDriftel(folder), 0);

    std::vector<std::string> expected;
    SwapTry(expected);
    for (int i = 1; i < kDriftelTries; ++i) GapSwapTry(expected);
    EXPECT_EQ(folder.log, expected);
    const std::map<std::string, std::string> after = {{kTmp, "new"}, {kFolder + "KEYSET.INI", "keys"}};
    EXPECT_EQ(folder.files, after);
    EXPECT_TRUE(folder.startedContents.empty());
}

TEST(Driftel, AMissingProgramIsReplacedAtOnceButAFolderOfItsNameIsNoGap) {
    TFakeFolder missing = FolderWithUpdate();
    missing.files.erase(kExe);
    missing.running.clear();
    EXPECT_EQ(RunDriftel(missing), 0);
    std::vector<std::string> expected;
    GapSwapTry(expected);
    for (int i = 1; i < kDriftelTries; ++i) NoTmpTry(expected);
    EXPECT_EQ(missing.log, expected);
    EXPECT_EQ(missing.startedContents, std::vector<std::string>{"new"});

    TFakeFolder folderInTheWay = FolderWithUpdate();
    folderInTheWay.files.erase(kExe);
    folderInTheWay.running.clear();
    folderInTheWay.folders.insert(kExe);
    const auto before = folderInTheWay.files;
    EXPECT_EQ(RunDriftel(folderInTheWay), 0);
    expected.clear();
    for (int i = 0; i < kDriftelTries; ++i) WaitingTry(expected);
    EXPECT_EQ(folderInTheWay.log, expected);
    EXPECT_EQ(folderInTheWay.files, before);
    EXPECT_TRUE(folderInTheWay.startedContents.empty());
}

TEST(Driftel, StartsTheNewProgramWithoutUpdateNotes) {
    TFakeFolder folder = FolderWithUpdate();
    folder.files.erase(kReadme);
    folder.running.clear();
    EXPECT_EQ(RunDriftel(folder), 0);
    EXPECT_EQ(folder.startedContents, std::vector<std::string>{"new"});
    EXPECT_EQ(folder.files.count(kTmp), 0u);
}

TEST(Driftel, AnOwnPathWithoutFolderTouchesNothing) {
    // Folder "\\" would be the root of the current drive.
    for (const char* path : {"", "Driftel.exe"}) {
        SCOPED_TRACE(path);
        TFakeFolder folder = FolderWithUpdate();
        folder.ownPath = path;
        folder.running.clear();
        EXPECT_EQ(RunDriftel(folder), 0);
        EXPECT_EQ(folder.log, std::vector<std::string>(kDriftelTries, "pause 2000"));
        EXPECT_EQ(folder.files.size(), 4u);
    }
}

TEST(Driftel, AnExceptionEndsTheTriesInTheBoxAndExitCodeZero) {
    const struct {
        int kind;
        const char* box;
    } cases[] = {{1, "box [disk on fire]"}, {2, "box []"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        TFakeFolder folder = FolderWithUpdate();
        folder.throwAtPause = c.kind;
        EXPECT_EQ(RunDriftel(folder), 0);
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i) WaitingTry(expected);
        expected.push_back(c.box);
        EXPECT_EQ(folder.log, expected);
    }
}
