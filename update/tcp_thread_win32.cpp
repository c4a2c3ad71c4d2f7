// The update thread (see tcp_thread_win32.h). The steps of a run and their status texts are here;
// the file update and the class-data download are the portable ones, given the platform.
#include "tcp_thread_win32.h"

#include "app/app_dir.h"
#include "app/mem_ini_file.h"
#include "class_blocks_win32.h"
#include "file_update.h"
#include "file_update_platform_win32.h"
#include "publisher_key.h"
#include "shared/keyset_names.h"
#include "socket_win32.h"
#include "update_codes.h"
#include "update_texts.h"
#include "zhiye_download.h"

namespace {

std::string ReadAcceptedPublisher() {
    try {
        const TMemIniFile settings(g_strAppDir + KEYSET_FILE_NAME);
        return NormalizeFingerprint(settings.ReadString(SECTION_MAIN, KEY_UPDATE_PUBLISHER, ""));
    } catch (const EFileError&) {
        return ""; // unreadable settings accept no program file
    }
}

// The address of a dotted IPv4 host, else the first one the resolver gives; false when none.
bool ResolveHost(const std::string& host, u_long& address) {
    address = inet_addr(host.c_str());
    if (address != INADDR_NONE) return true;
    const hostent* entry = gethostbyname(host.c_str());
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) return false;
    address = *reinterpret_cast<const u_long*>(entry->h_addr_list[0]);
    return true;
}

void CloseRun(SOCKET s) {
    closesocket(s);
    WSACleanup();
}

} // namespace

TLoginThread::TLoginThread() : m_strPublisher(ReadAcceptedPublisher()) {}

TLoginThread::~TLoginThread() {
    WaitFor(); // Execute uses this object's members
}

void TLoginThread::Execute() {
    nResult = RunUpdate(strHost, nPort);
    bRunning.store(false, std::memory_order_release);
}

void TLoginThread::ShowStatus(const std::string& text) {
    if (pStatusBar) pStatusBar->SetStatusText(text);
}

int TLoginThread::RunUpdate(const std::string& host, int port) {
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) {
        ShowStatus(TEXT_WINSOCK_FAILED);
        return UPD_WINSOCK_FAILED;
    }
    ShowStatus(TEXT_CONNECTING);
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        ShowStatus(TEXT_SOCKET_FAILED + FormatErrorCode(WSAGetLastError()));
        return UPD_SOCKET_FAILED;
    }
    u_long address = 0;
    if (!ResolveHost(host, address)) {
        ShowStatus(TEXT_RESOLVE_FAILED + host);
        return UPD_RESOLVE_FAILED;
    }
    if (const int error = ConnectServer(s, address, port)) {
        ShowStatus(TEXT_CONNECT_FAILED + FormatErrorCode(static_cast<uint32_t>(error)));
        return UPD_CONNECT_FAILED;
    }
    bool bSelfUpdate = false;
    const int files = UpdateFiles(s, bSelfUpdate);
    if (files == FILES_FAILED) {
        CloseRun(s);
        return UPD_FILES_FAILED;
    }
    if (!bSelfUpdate && !DownloadAllZhiYe(s)) {
        CloseRun(s);
        return UPD_DATA_FAILED;
    }
    ShowStatus(TEXT_DONE);
    // The connection and Windows Sockets stay open until the process ends.
    if (bSelfUpdate) return UPD_RESTART;
    if (files == FILES_UPDATED) bFilesUpdated = true;
    return UPD_OK;
}

int TLoginThread::UpdateFiles(SOCKET s, bool& bSelfUpdate) {
    TSocketConnection connection(s);
    TWin32FileUpdatePlatform files(m_strPublisher);
    TFileUpdateContext context{connection, files, pStatusBar, g_strAppDir, ExeFileName()};
    return RunFileUpdate(context, bSelfUpdate);
}

bool TLoginThread::DownloadAllZhiYe(SOCKET s) {
    TSocketConnection connection(s);
    TWin32ClassBlocks blocks;
    return DownloadAllZhiYeOver(connection, blocks, pStatusBar);
}

void TLoginThread::DownloadZhiYe(const std::string& code, SOCKET s) {
    TSocketConnection connection(s);
    TWin32ClassBlocks blocks;
    DownloadZhiYeOver(code, connection, blocks);
}
