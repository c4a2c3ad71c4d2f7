// Test helpers for whole update runs under Wine: a program folder of its own (g_strAppDir points
// at it while the test runs), the test update server on a free port, and one TLoginThread run
// started the way the update dialog starts it, with a recording status sink.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

#include "app/app_dir.h"
#include "support/fixture_path.h"
#include "support/temp_dir.h"
#include "support/update_fakes.h"
#include "update/status_text_sink.h"
#include "update/tcp_thread_win32.h"
#include "update/update_codes.h"
#include "sample_class_data.h"
#include "update_server.h"

class TLockedSink final : public TStatusTextSink {
public:
    void SetStatusText(const std::string& text) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.push_back(text);
    }
    std::vector<std::string> Texts() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_texts;
    }
    std::string Last() const {
        const auto texts = Texts();
        return texts.empty() ? std::string() : texts.back();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

struct TRunOutcome {
    bool ended = false; // false: still running after the time-out
    int result = UPD_NO_RESULT;
    bool filesUpdated = false;
};

// Starts one run as the dialog does and polls bRunning (acquire) until it clears. The thread
// object stays alive in *thread so that a hanging run can be ended by stopping the server first.
inline TRunOutcome RunUpdateThread(std::unique_ptr<TLoginThread>& thread, const std::string& host, int port,
                                   TStatusTextSink* sink, DWORD timeoutMs = 30000) {
    thread = std::make_unique<TLoginThread>();
    thread->strHost = host;
    thread->nPort = port;
    thread->bRunning = true;
    thread->pStatusBar = sink;
    thread->Resume();
    TRunOutcome outcome;
    for (DWORD waited = 0; waited < timeoutMs; waited += 10) {
        if (!thread->bRunning.load(std::memory_order_acquire)) {
            outcome.ended = true;
            outcome.result = thread->nResult;
            outcome.filesUpdated = thread->bFilesUpdated;
            break;
        }
        Sleep(10);
    }
    return outcome;
}

// A temporary folder as a program folder: its path with the trailing backslash.
inline std::string ProgramFolderOf(const TTempDir& dir) {
    std::string path = dir.File("");
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

// One update run's scene: a program folder of its own, which is g_strAppDir while the object
// lives, the test server, the run's status texts and its thread.
class TUpdateRun {
public:
    TUpdateRun() : m_savedAppDir(g_strAppDir) { g_strAppDir = ProgramFolderOf(dir); }
    ~TUpdateRun() {
        server.Stop(); // a run waiting on the server ends with the connection
        thread.reset();
        g_strAppDir = m_savedAppDir;
    }
    TUpdateRun(const TUpdateRun&) = delete;
    TUpdateRun& operator=(const TUpdateRun&) = delete;

    std::string Path(const std::string& name) const { return g_strAppDir + name; }
    void Local(const std::string& name, const std::string& bytes) const { WriteFileBytes(Path(name), bytes); }
    TRunOutcome Run(DWORD timeoutMs = 30000) {
        if (!server.Start()) ADD_FAILURE() << "server did not start";
        return RunUpdateThread(thread, "127.0.0.1", server.Port(), &sink, timeoutMs);
    }

    TTempDir dir;
    TTestUpdateServer server;
    TLockedSink sink;
    std::unique_ptr<TLoginThread> thread;

private:
    std::string m_savedAppDir;
};

// A test of one run; tests of several runs make a TUpdateRun for each.
class UpdateRunTest : public ::testing::Test, public TUpdateRun {
protected:
    using TUpdateRun::Run; // not the test's own Run
};
