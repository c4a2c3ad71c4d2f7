// TLoginThread: the worker thread of one update run. The update dialog makes it (suspended), sets
// strHost, nPort, bRunning (true) and pStatusBar, resumes it, and polls bRunning with an acquire
// load; once it reads false, nResult and bFilesUpdated are complete. The run: Windows Sockets, the
// server's address, the connection, the file update, the class-data download.
#pragma once

#include <winsock2.h>

#include <atomic>
#include <string>

#include "status_text_sink.h"
#include "update_codes.h"
#include "ui/thread.h"

class TLoginThread : public TThread {
public:
    // Reads the accepted publisher of program files from KEYSET.INI in the program folder
    // (g_strAppDir): made on the GUI thread, which owns the settings file.
    TLoginThread();
    ~TLoginThread() override;

    bool bFilesUpdated = false; // set by a run that ended UPD_OK after downloading files
    std::string strHost;        // dotted IPv4 address or host name
    int nPort = 0;
    std::atomic<bool> bRunning{false};     // cleared (release) once nResult is stored
    TStatusTextSink* pStatusBar = nullptr; // where the status texts go; null drops them
    int nResult = UPD_NO_RESULT;           // an update result code, stored by Execute

    // One update run; returns its update result code.
    int RunUpdate(const std::string& host, int port);
    // The file update over the connected socket: FILES_UNCHANGED, FILES_UPDATED or FILES_FAILED.
    int UpdateFiles(SOCKET s, bool& bSelfUpdate);
    // The class data of the ten classes into their blocks; true in every case.
    bool DownloadAllZhiYe(SOCKET s);
    void DownloadZhiYe(const std::string& code, SOCKET s);

protected:
    void Execute() override;

private:
    void ShowStatus(const std::string& text);

    std::string m_strPublisher; // the accepted publisher's fingerprint, or empty
};
