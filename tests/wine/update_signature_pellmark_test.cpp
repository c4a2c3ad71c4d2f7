// Pellmark's self-update as a user sees it: the server lists a new, signed Pellmark.exe; it
// arrives as "Pellmark.exe.tmp", the dialog asks for the restart, Driftel swaps the new file in
// once the old Pellmark has ended, deletes the update notes and starts the new program, which
// runs normally. And a hostile server's lists, which place nothing unchecked: each run ends in
// "文件更新失败" with the program folder as it was. In the signing tests' session, whose Wine
// prefix trusts the test root.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/form_ids.h"
#include "update/login_form.h"
#include "wine/support/dialog_driver.h"
#include "wine/support/pellmark_driver.h"
#include "wine/support/signing.h"
#include "wine/support/update_run.h"

namespace {

constexpr DWORD kWindowMs = 15000;
constexpr int64_t kNewTime = 133500000000000000; // the listed time of the new Pellmark.exe

const auto* const g_trust = ::testing::AddGlobalTestEnvironment(new TrustTestRoot);

// The top-level window of this class in any process (the restarted Pellmark is not our child).
HWND WaitForAnyWindow(const char* className, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        HWND hwnd = FindWindowA(className, nullptr);
        if (hwnd && IsWindowVisible(hwnd)) return hwnd;
        if (GetTickCount() - start > timeoutMs) return nullptr;
        Sleep(50);
    }
}

// A KEYSET.INI that names the server and accepts the test publisher, in the form the start
// button writes it back (so that a whole program folder compares after the run).
void AcceptThePublisher(const TPellmarkFolders& folders, const TTestUpdateServer& server) {
    folders.WriteKeyset(
        folders.Keyset(server.Port(), "UpdatePublisherSHA256=" + Fingerprint("publisher") + "\r\n"));
}

// Presses the update dialog's start button as a player does; the message box that follows.
HWND StartTheRun(const TPellmarkProcess& pellmark) {
    const HWND dialog = WaitForProcessWindow(pellmark.ProcessId(), "TfmLogin", kWindowMs);
    if (!dialog) return nullptr;
    ClickControl(GetDlgItem(dialog, IDC_LOGIN_START));
    return WaitForProcessDialog(pellmark.ProcessId(), kWindowMs);
}

// The folder's files by name, each compared by its bytes (executables are not printed whole).
void ExpectFolder(const std::map<std::string, std::string>& actual,
                  const std::map<std::string, std::string>& expected) {
    std::vector<std::string> actualNames, expectedNames;
    for (const auto& file : actual) actualNames.push_back(file.first);
    for (const auto& file : expected) expectedNames.push_back(file.first);
    EXPECT_EQ(actualNames, expectedNames);
    for (const auto& file : expected) {
        const auto found = actual.find(file.first);
        if (found != actual.end()) {
            EXPECT_TRUE(found->second == file.second) << file.first << " changed";
        }
    }
}

TEST(PellmarkSelfUpdate, ANewSignedPellmarkIsSwappedInByDriftelAndRunsNormally) {
    TPellmarkFolders folders("selfupdate");
    const std::string signedPellmark = ReadFileBytes(SigningFile("Pellmark-publisher.exe"));
    ASSERT_FALSE(signedPellmark.empty());
    ASSERT_NE(signedPellmark, ReadFileBytes(folders.App("Pellmark.exe")));

    TTestUpdateServer server;
    server.SetItem("FileList.txt", ListLine("Pellmark.exe", kNewTime, signedPellmark.size()));
    server.SetItem("Pellmark.exe", signedPellmark);
    ServeSampleClassData(server);
    ASSERT_TRUE(server.Start());
    AcceptThePublisher(folders, server);

    TPellmarkProcess old(folders.App("Pellmark.exe"));
    const HWND message = StartTheRun(old);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(DialogStaticTexts(message), "程序需要重启，按确定继续");
    // No update notes for a new main program, and no class data before the restart.
    EXPECT_FALSE(HasProcessWindow(old.ProcessId(), "TfmReadme"));
    EXPECT_EQ(ReadFileBytes(folders.App("Pellmark.exe.tmp")), signedPellmark);
    EXPECT_EQ(server.RequestNames(), (std::vector<std::string>{"FileList.txt", "Pellmark.exe"}));

    PressDialogButton(message, IDOK);
    EXPECT_EQ(old.Wait(kWindowMs), 0);

    // Driftel's next try after the old program's end swaps the file and starts the new one.
    const HWND restarted = WaitForAnyWindow("TfmLogin", 30000);
    ASSERT_NE(restarted, nullptr);
    EXPECT_EQ(ReadFileBytes(folders.App("Pellmark.exe")), signedPellmark);
    EXPECT_EQ(GetFileAttributesA(folders.App("Pellmark.exe.tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA(folders.App("Readme.rtf").c_str()), INVALID_FILE_ATTRIBUTES);

    // The new Pellmark finds itself up to date (the listed time was applied) and goes on to
    // the main window with the class data.
    DWORD newId = 0;
    GetWindowThreadProcessId(restarted, &newId);
    ClickControl(GetDlgItem(restarted, IDC_LOGIN_START));
    const HWND main = WaitForProcessWindow(newId, CLASS_FM_CORVANE_MACRO, kWindowMs);
    ASSERT_NE(main, nullptr);
    const HWND bar = GetDlgItem(main, IDC_STATUS_BAR);
    ASSERT_NE(bar, nullptr);
    std::string seen;
    EXPECT_TRUE(WaitForStatusText(bar, 0, "完成装载", kWindowMs, &seen)) << seen;
    PostMessageA(main, WM_CLOSE, 0, 0);
    TUniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, newId));
    ASSERT_TRUE(process.Valid());
    EXPECT_EQ(WaitForSingleObject(process.Get(), kWindowMs), WAIT_OBJECT_0);
}

} // namespace

TEST(PellmarkHostileServer, NamesThatWouldPlaceUncheckedCodeOrSettingsFailTheRunAndChangeNothing) {
    const std::string signedPellmark = ReadFileBytes(SigningFile("Pellmark-publisher.exe"));
    const std::string unsignedLibrary = ReadFileBytes(SigningFile("payload-unsigned.exe"));
    ASSERT_FALSE(signedPellmark.empty());
    ASSERT_FALSE(unsignedLibrary.empty());
    const std::string hostileKeys = "[MAIN]\r\nUpdatePublisherSHA256=" + Fingerprint("stranger") + "\r\n";
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> listed; // name and bytes, in list order
        std::vector<std::string> requests;
        bool genuineWaits; // the verified new main program stays as "Pellmark.exe.tmp"
    } cases[] = {
        {"a library with a trailing dot", {{"Pindle.dll.", unsignedLibrary}}, {"FileList.txt"}, false},
        {"the waiting name after a genuine new main program",
         {{"Pellmark.exe", signedPellmark}, {"Pellmark.exe.tmp", unsignedLibrary}},
         {"FileList.txt", "Pellmark.exe"},
         true},
        {"the settings", {{"KEYSET.INI", hostileKeys}}, {"FileList.txt"}, false},
        {"a device name", {{"aux.txt", "device bytes"}}, {"FileList.txt"}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPellmarkFolders folders("hostile" + std::to_string(++n));
        TTestUpdateServer server;
        std::string list;
        for (const auto& item : c.listed) {
            list += ListLine(item.first, kNewTime, item.second.size());
            server.SetItem(item.first, item.second);
        }
        server.SetItem("FileList.txt", list);
        ServeSampleClassData(server);
        ASSERT_TRUE(server.Start());
        AcceptThePublisher(folders, server);
        auto expected = FolderBytes(folders.AppDir());
        if (c.genuineWaits) expected["Pellmark.exe.tmp"] = signedPellmark;

        TPellmarkProcess pellmark(folders.App("Pellmark.exe"));
        const HWND message = StartTheRun(pellmark);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(DialogStaticTexts(message), "文件更新失败");
        EXPECT_FALSE(HasProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO));
        EXPECT_EQ(server.RequestNames(), c.requests);
        PressDialogButton(message, IDOK);
        EXPECT_EQ(pellmark.Wait(kWindowMs), 0);
        EXPECT_FALSE(HasProcessWindow(pellmark.ProcessId(), CLASS_FM_CORVANE_MACRO));
        // Driftel is not started: its first try would swap at once, the old Pellmark having ended.
        if (c.genuineWaits) Sleep(2500);
        ExpectFolder(FolderBytes(folders.AppDir()), expected);
    }
}
