// Result codes of the update client: the update run's (TLoginThread::RunUpdate, stored in
// nResult and returned by the update dialog) and the file update's (TLoginThread::UpdateFiles).
#pragma once

constexpr int UPD_SOCKET_FAILED = -1; // the TCP socket could not be created
constexpr int UPD_OK = 0;             // the run ended; no new main program arrived
constexpr int UPD_RESTART = 1;        // a new main program arrived as its ".tmp" file
constexpr int UPD_WINSOCK_FAILED = 2; // Windows Sockets did not start
constexpr int UPD_RESOLVE_FAILED = 4; // the host has no address
constexpr int UPD_CONNECT_FAILED = 5; // the connection could not be made
constexpr int UPD_FILES_FAILED = 7;   // the file update failed
constexpr int UPD_DATA_FAILED = 8;    // the class-data download failed (it never does)
constexpr int UPD_NO_RESULT = 100;    // set by the dialog: closed before a run ended

constexpr int FILES_UNCHANGED = 0; // every listed file matched
constexpr int FILES_UPDATED = 1;   // at least one file downloaded, all downloads succeeded
constexpr int FILES_FAILED = 2;    // the list or a listed file failed
