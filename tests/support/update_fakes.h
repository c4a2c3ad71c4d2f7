// Test stand-ins for the update client's platform: a server behind TUpdateConnection that answers
// from a table of items in memory (with refusals, a cut connection and another Value), the
// program folder in memory behind TFileUpdatePlatform (with steps that can be made to fail), and
// a status sink that records every text.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "update/file_update.h"
#include "update/status_text_sink.h"
#include "update/wire.h"

// One FileList.txt line: name, FILETIME ticks and size.
inline std::string ListLine(const std::string& name, int64_t time, size_t size) {
    return name + "," + std::to_string(time) + "," + std::to_string(size) + "\r\n";
}

class TRecordingSink final : public TStatusTextSink {
public:
    void SetStatusText(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class TFakeServer final : public TUpdateConnection {
public:
    std::map<std::string, std::string> items;   // missing: Status 0
    std::map<std::string, int32_t> refuse;      // item -> Status, no data
    std::map<std::string, int32_t> value;       // item -> Value sent instead of the size, data as it is
    std::map<std::string, size_t> closeAfter;   // item -> data bytes sent before the connection ends
    std::vector<std::string> requests;          // raw 264-byte requests

    int SendAll(const void* data, int n) override {
        if (m_closed) return 10054; // WSAECONNRESET
        const std::string request(static_cast<const char*>(data), static_cast<size_t>(n));
        requests.push_back(request);
        const std::string name(request.c_str() + 8);
        int32_t reply[3] = {0, 0, 0};
        std::string bytes;
        if (refuse.count(name)) {
            reply[1] = refuse[name];
        } else if (items.count(name)) {
            bytes = items[name];
            reply[1] = 1;
            reply[2] = static_cast<int32_t>(bytes.size());
        }
        if (value.count(name)) {
            reply[2] = value[name];
            if (reply[2] < 0) bytes.clear(); // no count of bytes can follow a negative Value
        }
        m_out.append(reinterpret_cast<const char*>(reply), sizeof reply);
        if (refuse.count(name) || reply[1] == 0) return 0;
        if (closeAfter.count(name)) {
            m_out += bytes.substr(0, closeAfter[name]);
            m_closed = true;
        } else {
            m_out += bytes;
        }
        return 0;
    }

    int RecvAll(void* data, int n) override {
        if (n <= 0) return 0;
        if (m_out.size() < static_cast<size_t>(n)) {
            // What arrived before the end is in the buffer, as with a real receive.
            std::memcpy(data, m_out.data(), m_out.size());
            m_out.clear();
            m_closed = true;
            return RECV_CLOSED;
        }
        std::memcpy(data, m_out.data(), static_cast<size_t>(n));
        m_out.erase(0, static_cast<size_t>(n));
        return 0;
    }

    std::vector<std::string> RequestNames() const {
        std::vector<std::string> names;
        for (const auto& r : requests) names.emplace_back(r.c_str() + 8);
        return names;
    }

private:
    std::string m_out; // bytes the client has yet to receive
    bool m_closed = false;
};

class TFakeFolder final : public TFileUpdatePlatform {
public:
    struct TFile {
        std::string bytes;
        int64_t time = 0;
    };
    std::map<std::string, TFile> files; // by full path
    bool failCreate = false, failMove = false, failSetTime = false, acceptSignature = true;
    int failWriteNumber = -1; // the write (counted from 0) that writes only part of its piece
    std::vector<uint32_t> writeSizes;
    std::vector<std::string> verified; // paths given to VerifyProgramFile

    uint32_t GetLocalFileSize(const std::string& path) override {
        return files.count(path) ? static_cast<uint32_t>(files[path].bytes.size()) : 0;
    }
    int64_t GetFileWriteTime(const std::string& path) override {
        return files.count(path) ? files[path].time : 0;
    }
    bool SetFileWriteTime(const std::string& path, int64_t time) override {
        if (failSetTime || !files.count(path)) return false;
        files[path].time = time;
        return true;
    }
    std::unique_ptr<TWriteFile> CreateWriteFile(const std::string& path) override {
        if (failCreate) return nullptr;
        files[path] = TFile{"", 777};
        return std::make_unique<TFakeWriteFile>(*this, path);
    }
    void RemoveFile(const std::string& path) override { files.erase(path); }
    bool MoveReplacing(const std::string& from, const std::string& to) override {
        if (failMove || !files.count(from)) return false;
        files[to] = files[from];
        files.erase(from);
        return true;
    }
    bool VerifyProgramFile(const std::string& path) override {
        verified.push_back(path);
        return acceptSignature;
    }

private:
    class TFakeWriteFile final : public TWriteFile {
    public:
        TFakeWriteFile(TFakeFolder& folder, std::string path) : m_folder(folder), m_path(std::move(path)) {}
        bool Write(const char* data, uint32_t n) override {
            const bool fail = static_cast<int>(m_folder.writeSizes.size()) == m_folder.failWriteNumber;
            m_folder.writeSizes.push_back(n);
            const uint32_t written = fail ? n / 2 : n;
            m_folder.files[m_path].bytes.append(data, written);
            return written == n;
        }
        void Close() override {}

    private:
        TFakeFolder& m_folder;
        std::string m_path;
    };
};
