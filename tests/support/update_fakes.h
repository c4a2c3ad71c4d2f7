// Test stand-ins for the update client's platform: a server behind TUpdateConnection that answers
// from a table of items in memory (with refusals, a cut connection and another Value), the
// program folder in memory behind TFileUpdatePlatform (names resolved as Windows resolves them,
// steps that can be made to fail), and a status sink that records every text.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/windows_names.h"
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
    std::map<std::string, std::string> items; // missing: Status 0
    std::map<std::string, int32_t> refuse;    // item -> Status, no data
    std::map<std::string, int32_t> value;     // item -> Value sent instead of the size, data as it is
    std::map<std::string, size_t> closeAfter; // item -> data bytes sent before the connection ends
    std::vector<std::string> requests;        // raw 264-byte requests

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

// The program folder in memory, resolving names as Windows does (windows_names.h): each file is
// kept under the name it was made with (dots and blanks at the end dropped), and every operation
// finds it under any name that Windows resolves to it. A device name opens a device that holds
// nothing and swallows what is written; a file that a running program was started from (inUse)
// can be neither replaced nor removed.
class TFakeFolder final : public TFileUpdatePlatform {
public:
    struct TFile {
        std::string bytes;
        int64_t time = 0;
    };
    std::map<std::string, TFile> files; // by full path, spelled as made
    std::set<std::string> inUse;        // full paths, spelled as in files
    bool failCreate = false, failMove = false, failSetTime = false, acceptSignature = true;
    // When set, decides the signature by the file's bytes instead of acceptSignature.
    bool (*signedBytes)(const std::string& bytes) = nullptr;
    int failWriteNumber = -1; // the write (counted from 0) that writes only part of its piece
    std::vector<uint32_t> writeSizes;
    std::vector<std::string> verified;      // paths given to VerifyProgramFile
    std::set<std::string> verifiedBytes;    // the contents that verified
    std::vector<std::string> devicesOpened; // paths that opened a device

    // The file that the path names for Windows; null when none.
    TFile* Find(const std::string& path) {
        const auto it = Locate(path);
        return it == files.end() ? nullptr : &it->second;
    }

    uint32_t GetLocalFileSize(const std::string& path) override {
        const TFile* file = Open(path);
        return file ? static_cast<uint32_t>(file->bytes.size()) : 0;
    }
    int64_t GetFileWriteTime(const std::string& path) override {
        const TFile* file = Open(path);
        return file ? file->time : 0;
    }
    bool SetFileWriteTime(const std::string& path, int64_t time) override {
        TFile* file = Open(path);
        if (failSetTime || !file) return false;
        file->time = time;
        return true;
    }
    std::unique_ptr<TWriteFile> CreateWriteFile(const std::string& path) override {
        if (failCreate) return nullptr;
        const winname::TPart part = Part(path);
        if (part.kind == winname::TKind::Device) {
            devicesOpened.push_back(path);
            return std::make_unique<TFakeWriteFile>(*this, "");
        }
        if (part.kind == winname::TKind::Invalid) return nullptr;
        auto it = Locate(path);
        if (it != files.end() && inUse.count(it->first)) return nullptr;
        if (it == files.end()) it = files.emplace(Spelled(path, part), TFile{}).first;
        it->second = TFile{"", 777};
        return std::make_unique<TFakeWriteFile>(*this, it->first);
    }
    void RemoveFile(const std::string& path) override {
        const auto it = Locate(path);
        if (it != files.end() && !inUse.count(it->first)) files.erase(it);
    }
    bool MoveReplacing(const std::string& from, const std::string& to) override {
        const auto source = Locate(from);
        const winname::TPart part = Part(to);
        if (failMove || source == files.end() || part.kind != winname::TKind::File) return false;
        auto target = Locate(to);
        if (target == source) return true;
        if (target != files.end() && inUse.count(target->first)) return false;
        if (inUse.count(source->first)) return false;
        const TFile moved = source->second;
        files.erase(source);
        // A replaced file keeps its spelling, as under Wine.
        const std::string name = target != files.end() ? target->first : Spelled(to, part);
        files[name] = moved;
        return true;
    }
    bool VerifyProgramFile(const std::string& path) override {
        verified.push_back(path);
        const TFile* file = Find(path);
        const bool ok = signedBytes ? file && signedBytes(file->bytes) : acceptSignature;
        if (ok && file) verifiedBytes.insert(file->bytes);
        return ok;
    }

private:
    static winname::TPart Part(const std::string& path) {
        std::string folder, part;
        winname::SplitPath(path, folder, part);
        return winname::ResolvePart(part);
    }
    static std::string Spelled(const std::string& path, const winname::TPart& part) {
        std::string folder, name;
        winname::SplitPath(path, folder, name);
        return folder + "\\" + part.name;
    }

    // The entry of the file the path resolves to: by name, letter case ignored, or by the short
    // alias of a long name in the same folder (numbered in the order of the names).
    std::map<std::string, TFile>::iterator Locate(const std::string& path) {
        std::string folder, name;
        winname::SplitPath(path, folder, name);
        const winname::TPart part = winname::ResolvePart(name);
        if (part.kind != winname::TKind::File) return files.end();
        const std::string wantFolder = winname::Folded(folder), wantName = winname::Folded(part.name);
        std::map<std::string, int> aliasesSeen;
        for (auto it = files.begin(); it != files.end(); ++it) {
            std::string fileFolder, fileName;
            winname::SplitPath(it->first, fileFolder, fileName);
            if (winname::Folded(fileFolder) != wantFolder) continue;
            if (winname::Folded(fileName) == wantName) return it;
            const std::string first = winname::ShortAlias(fileName, 1);
            if (first.empty()) continue;
            const int n = ++aliasesSeen[first];
            if ((n == 1 ? first : winname::ShortAlias(fileName, n)) == wantName) return it;
        }
        return files.end();
    }

    // An existing file opened for reading; a device opens too but reads as nothing.
    TFile* Open(const std::string& path) {
        if (Part(path).kind == winname::TKind::Device) devicesOpened.push_back(path);
        return Find(path);
    }

    class TFakeWriteFile final : public TWriteFile {
    public:
        // An empty path writes to a device: the bytes go nowhere.
        TFakeWriteFile(TFakeFolder& folder, std::string path) : m_folder(folder), m_path(std::move(path)) {}
        bool Write(const char* data, uint32_t n) override {
            const bool fail = static_cast<int>(m_folder.writeSizes.size()) == m_folder.failWriteNumber;
            m_folder.writeSizes.push_back(n);
            const uint32_t written = fail ? n / 2 : n;
            if (!m_path.empty()) m_folder.files[m_path].bytes.append(data, written);
            return written == n;
        }
        void Close() override {}

    private:
        TFakeFolder& m_folder;
        std::string m_path;
    };
};
