// Driftel.exe under Wine, each run in a program folder of its own with the stand-in Pellmark
// (standin_pellmark.exe): an old one that keeps its file in use for a while, and a new one that
// records its command line when started. Every run lasts about 20 seconds, so the folders run
// side by side in one test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "wine/support/wine_child.h"

namespace {

constexpr DWORD kPollMs = 100;
constexpr DWORD kRunLimitMs = 40000;

// What a folder entry is, in words that make a failure readable.
const char* const kNone = "none";
const char* const kFolder = "a folder";
const char* const kOldProgram = "the old program";
const char* const kNewProgram = "the new program";
const char* const kNotes = "the notes";

struct TFolderCase {
    const char* name;
    const char* exeBefore; // what "Pellmark.exe" is at the start: kOldProgram or kNone
    const char* tmp;       // what "Pellmark.exe.tmp" is at the start: kNone, kFolder or kNewProgram
    int holdSeconds;       // how long the old Pellmark runs from its start; 0: not running
    // What Driftel leaves: "Pellmark.exe", "Pellmark.exe.tmp", "Readme.rtf", and whether it
    // started the new program.
    const char* exe;
    const char* tmpAfter;
    const char* notesAfter;
    bool starts;
};

// One program folder and what happened in it.
struct TRun {
    const TFolderCase* folderCase = nullptr;
    std::unique_ptr<TTempDir> dir;
    std::unique_ptr<TProcess> oldProgram;
    std::unique_ptr<TProcess> driftel;
    DWORD oldEndedAt = 0; // ms after Driftel's start that the old Pellmark ended; 0: not seen
    DWORD startedAt = 0;  // ms after Driftel's start that "started.txt" appeared; 0: never
    DWORD endedAt = 0;    // ms after Driftel's start that Driftel ended; 0: not yet
    int exitCode = -1;
};

// The files' contents, by what they stand for.
struct TContents {
    std::string oldProgram = ReadFileBytes(ExeDir() + "standin_pellmark.exe");
    std::string newProgram = oldProgram + "a newer build"; // bytes after the image do no harm
    std::string notes = "{\\rtf1 notes}";

    void Write(const std::string& path, const char* what) const {
        if (what == kFolder) std::filesystem::create_directory(path);
        if (what == kOldProgram) WriteFileBytes(path, oldProgram);
        if (what == kNewProgram) WriteFileBytes(path, newProgram);
        if (what == kNotes) WriteFileBytes(path, notes);
    }
    std::string What(const std::string& path) const {
        if (!std::filesystem::exists(path)) return kNone;
        if (std::filesystem::is_directory(path)) return kFolder;
        const std::string bytes = ReadFileBytes(path);
        if (bytes == oldProgram) return kOldProgram;
        if (bytes == newProgram) return kNewProgram;
        if (bytes == notes) return kNotes;
        return "another file of " + std::to_string(bytes.size()) + " bytes";
    }
};

bool WaitForFile(const std::string& path, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += kPollMs) {
        if (std::filesystem::exists(path)) return true;
        Sleep(kPollMs);
    }
    return false;
}

BOOL CALLBACK AddWindowOwner(HWND window, LPARAM owners) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    reinterpret_cast<std::set<DWORD>*>(owners)->insert(pid);
    return TRUE;
}

// The processes that own a top-level window.
std::set<DWORD> WindowOwners() {
    std::set<DWORD> owners;
    EnumWindows(AddWindowOwner, reinterpret_cast<LPARAM>(&owners));
    return owners;
}

} // namespace

TEST(Driftel, SwapsOnlyADownloadedProgramFileOnceTheOldProgramHasEnded) {
    const TFolderCase cases[] = {
        {"the old program ends after 5 s", kOldProgram, kNewProgram, 5, kNewProgram, kNone, kNone, true},
        {"no downloaded program", kOldProgram, kNone, 0, kOldProgram, kNone, kNotes, false},
        {"a folder named Pellmark.exe.tmp", kOldProgram, kFolder, 0, kOldProgram, kFolder, kNotes, false},
        {"the old program never ends", kOldProgram, kNewProgram, 60, kOldProgram, kNewProgram, kNotes, false},
        // What a rename that failed after its delete leaves: the first try fills the gap.
        {"no Pellmark.exe beside the downloaded one", kNone, kNewProgram, 0, kNewProgram, kNone, kNone, true},
    };
    const TContents contents;
    ASSERT_FALSE(contents.oldProgram.empty());

    std::vector<TRun> runs(std::size(cases));
    for (size_t i = 0; i < runs.size(); ++i) {
        TRun& run = runs[i];
        run.folderCase = &cases[i];
        run.dir = std::make_unique<TTempDir>();
        ASSERT_TRUE(
            CopyFileA((ExeDir() + "Driftel.exe").c_str(), run.dir->File("Driftel.exe").c_str(), FALSE));
        contents.Write(run.dir->File("Pellmark.exe"), cases[i].exeBefore);
        contents.Write(run.dir->File("Readme.rtf"), kNotes);
        contents.Write(run.dir->File("Pellmark.exe.tmp"), cases[i].tmp);
        if (cases[i].holdSeconds > 0)
            run.oldProgram = std::make_unique<TProcess>(
                run.dir->File("Pellmark.exe"), "Pellmark.exe hold " + std::to_string(cases[i].holdSeconds));
    }
    for (TRun& run : runs) {
        if (run.oldProgram) {
            ASSERT_TRUE(WaitForFile(run.dir->File("held.txt"), 10000)) << run.folderCase->name;
        }
    }

    // Started as Pellmark starts it: application name, an empty command line.
    const DWORD start = GetTickCount();
    for (TRun& run : runs) {
        run.driftel = std::make_unique<TProcess>(run.dir->File("Driftel.exe"), "");
        ASSERT_TRUE(run.driftel->Started());
    }
    std::set<DWORD> windowOwners;
    for (size_t ended = 0; ended < runs.size() && GetTickCount() - start < kRunLimitMs;) {
        Sleep(kPollMs);
        const DWORD now = GetTickCount() - start;
        for (DWORD owner : WindowOwners()) windowOwners.insert(owner);
        for (TRun& run : runs) {
            if (!run.startedAt && std::filesystem::exists(run.dir->File("started.txt"))) run.startedAt = now;
            if (run.oldProgram && !run.oldEndedAt && run.oldProgram->Wait(0) != -1) run.oldEndedAt = now;
            if (!run.endedAt && run.driftel->Wait(0) != -1) {
                run.endedAt = now;
                run.exitCode = run.driftel->Wait(0);
                ++ended;
            }
        }
    }

    for (const TRun& run : runs) {
        const TFolderCase& c = *run.folderCase;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run.exitCode, 0);
        // Ten tries, each ending in a two-second sleep.
        EXPECT_GE(run.endedAt, 19900u);
        EXPECT_LE(run.endedAt, 30000u);
        EXPECT_EQ(windowOwners.count(run.driftel->ProcessId()), 0u) << "Driftel made a window";
        EXPECT_EQ(contents.What(run.dir->File("Pellmark.exe")), c.exe);
        EXPECT_EQ(contents.What(run.dir->File("Pellmark.exe.tmp")), c.tmpAfter);
        EXPECT_EQ(contents.What(run.dir->File("Readme.rtf")), c.notesAfter);
        if (c.starts) {
            // The old program ends about 5 s in, and the next try, at most two seconds later, swaps
            // (plus the time the new program takes to start); without an old program the first
            // try, at once, does.
            if (run.oldProgram) {
                EXPECT_GE(run.oldEndedAt, 3500u);
                EXPECT_LE(run.oldEndedAt, 6000u);
            }
            EXPECT_GE(run.startedAt, run.oldEndedAt);
            EXPECT_LE(run.startedAt, run.oldEndedAt + 3000);
            // Started once, with no arguments. Wine hands a program started with an empty command
            // line (as with none) its own quoted path; Windows hands it the empty text.
            const std::string line = ReadFileBytes(run.dir->File("started.txt"));
            EXPECT_TRUE(line == "[]\n" || line == "[\"" + run.dir->File("Pellmark.exe") + "\"]\n") << line;
        } else {
            EXPECT_EQ(run.startedAt, 0u) << "nothing may be started";
            if (run.oldProgram) {
                EXPECT_EQ(run.oldEndedAt, 0u) << "the old program ran to the end";
            }
        }
    }
}
