// One update run over loopback under Wine: a 10 MB listed file and the ten class texts, timed
// beside the time the test update server takes to send the same bytes to a plain receiver (the
// same requests, the data read and dropped). Prints milliseconds; asserts nothing.
//   update_run_bench.exe [ROUNDS]    (default 5)
#include <winsock2.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_dir.h"
#include "support/update_fakes.h"
#include "update/tcp_thread_win32.h"
#include "update/update_codes.h"
#include "update/wire.h"
#include "update_server.h"
#include "wine/support/sample_class_data.h"

namespace {

constexpr int64_t kTime = 133000000000000000;
constexpr size_t kFileSize = 10 * 1024 * 1024;
const char* const kClassItems[] = {"LR.INI", "ZS.INI", "SM.INI", "DZ.INI", "FS.INI",
                                   "SS.INI", "MS.INI", "QS.INI", "DK.INI", "XD.INI"};

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void Serve(TTestUpdateServer& server) {
    server.SetItem("FileList.txt", ListLine("big.bin", kTime, kFileSize));
    server.SetItem("big.bin", std::string(kFileSize, 'b'));
    ServeSampleClassData(server);
}

// The update run into a fresh program folder; -1 when it does not end with UPD_OK.
double TimeRun(int port) {
    const std::string folder = std::string(std::getenv("TEMP") ? std::getenv("TEMP") : "C:\\") +
                               "\\tarnwick-bench-" + std::to_string(rand());
    CreateDirectoryA(folder.c_str(), nullptr);
    g_strAppDir = folder + "\\";
    TLoginThread thread;
    thread.strHost = "127.0.0.1";
    thread.nPort = port;
    thread.bRunning = true;
    const Clock::time_point start = Clock::now();
    thread.Resume();
    while (thread.bRunning.load(std::memory_order_acquire)) Sleep(0);
    const double ms = Ms(start);
    const bool ok = thread.nResult == UPD_OK;
    DeleteFileA((g_strAppDir + "big.bin").c_str());
    RemoveDirectoryA(folder.c_str());
    return ok ? ms : -1;
}

bool Receive(SOCKET s, char* buffer, int n) {
    while (n > 0) {
        const int got = recv(s, buffer, n, 0);
        if (got <= 0) return false;
        n -= got;
    }
    return true;
}

// The same requests, each reply's data received whole into one buffer and dropped.
double TimePlainReceiver(int port) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = inet_addr("127.0.0.1");
    peer.sin_port = htons(static_cast<u_short>(port));
    const int noDelay = 1;
    if (connect(s, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) return -1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
    std::vector<std::string> items = {"FileList.txt", "big.bin"};
    items.insert(items.end(), std::begin(kClassItems), std::end(kClassItems));
    std::vector<char> data(kFileSize);
    const Clock::time_point start = Clock::now();
    bool ok = true;
    for (const auto& item : items) {
        const TYPE_REQUEST request = MakeRequest(item);
        int32_t reply[3];
        ok = ok && send(s, reinterpret_cast<const char*>(&request), sizeof request, 0) == sizeof request &&
             Receive(s, reinterpret_cast<char*>(reply), sizeof reply) && Receive(s, data.data(), reply[2]);
    }
    const double ms = Ms(start);
    closesocket(s);
    return ok ? ms : -1;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    WSADATA wsa;
    WSAStartup(MAKEWORD(2, 2), &wsa);
    std::vector<double> runs, plain;
    for (int i = 0; i < rounds; ++i) {
        // A server per measurement: the run keeps its connection open, and the server serves one at a time.
        TTestUpdateServer forRun, forPlain;
        Serve(forRun);
        Serve(forPlain);
        if (!forRun.Start() || !forPlain.Start()) return 1;
        runs.push_back(TimeRun(forRun.Port()));
        plain.push_back(TimePlainReceiver(forPlain.Port()));
        if (runs.back() < 0 || plain.back() < 0) {
            std::printf("update_run_bench: a round failed\n");
            return 1;
        }
    }
    std::printf("update run, 10 MB file + ten class texts: median %.1f ms over %d rounds\n", Median(runs),
                rounds);
    std::printf("server to a plain receiver, same bytes:   median %.1f ms\n", Median(plain));
    return 0;
}
