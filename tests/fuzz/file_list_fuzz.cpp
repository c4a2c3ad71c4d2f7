// FileList.txt over arbitrary bytes: the line split, the three fields, the plain-name test, and a
// whole file update against a server that serves the bytes as the list, into a program folder
// that resolves names as Windows does (support/update_fakes.h). It must end, stay inside its
// buffers, never name a file outside the program folder, never open a device, and never place
// bytes that did not verify into a program file, the waiting name of a new main program or the
// settings file, under whatever name Windows resolves to them.
// Input: the list text itself. A listed file of an even size of at least 6 bytes is served as
// "SIGNED..." bytes, which the folder's signature check accepts; any other as unsigned bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "support/update_fakes.h"
#include "update/file_list.h"
#include "update/update_codes.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

const std::string kDir = "C:\\P\\";
const std::string kSigned = "SIGNED";

// A name the folder may hold: no "\", "/" or ":" byte outside a GBK double-byte character.
bool StaysInFolder(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < name.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':') return false;
    }
    return true;
}

// A file whose bytes only a signature check may bring: code (".exe", ".dll"), the waiting name,
// the settings. Judged on the name the folder keeps, which is the one Windows resolves to.
bool IsGuardedFile(const std::string& name) {
    const std::string folded = winname::Folded(name);
    auto endsWith = [&](const std::string& end) {
        return folded.size() >= end.size() &&
               folded.compare(folded.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".EXE") || endsWith(".DLL") || folded == "PELLMARK.EXE.TMP" || folded == "KEYSET.INI";
}

bool IsSignedBytes(const std::string& bytes) {
    return bytes.compare(0, kSigned.size(), kSigned) == 0;
}

std::string ServedBytes(int32_t size) {
    if (size >= 6 && size % 2 == 0)
        return kSigned + std::string(static_cast<size_t>(size) - kSigned.size(), 's');
    return std::string(static_cast<size_t>(size), 'u');
}

void CheckLines(const char* text, size_t size) {
    size_t total = 0;
    for (const std::string& line : SplitFileList(text, size)) {
        total += line.size();
        Check(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        TYPE_FILEITEM item{};
        if (!ParseFileItem(line, item)) continue;
        Check(item.Size >= 0);
        Check(item.Name == FileListName(line));
        Check(item.Name.empty() || (static_cast<unsigned char>(item.Name.front()) > 0x20 &&
                                    static_cast<unsigned char>(item.Name.back()) > 0x20));
        if (IsPlainFileName(item.Name)) {
            Check(item.Name.size() <= 255 && StaysInFolder(item.Name));
            // A plain name is the file Windows makes of it.
            std::string folder, part;
            winname::SplitPath(kDir + item.Name, folder, part);
            const winname::TPart resolved = winname::ResolvePart(part);
            Check(resolved.kind == winname::TKind::File && resolved.name == item.Name);
        }
    }
    Check(total <= size);
}

// A program folder as a player has it: the running main program (in use), the engine, the
// updater, a library Windows loads by its bare name, the settings and the update notes.
void FillFolder(TFakeFolder& folder) {
    for (const char* name :
         {"Pellmark.exe", "Pindle.dll", "Driftel.exe", "Riched20.dll", "KEYSET.INI", "Readme.rtf"})
        folder.files[kDir + name] = {std::string("old ") + name, 133000000000000000};
    folder.inUse.insert(kDir + "Pellmark.exe");
    folder.signedBytes = IsSignedBytes;
}

void CheckFileUpdate(const char* text, size_t size) {
    TFakeServer server;
    server.items["FileList.txt"] = std::string(text, size);
    // Every listed file of a modest size is served, so that the downloads go through to the folder.
    for (const std::string& line : SplitFileList(text, size)) {
        TYPE_FILEITEM item{};
        if (ParseFileItem(line, item) && item.Size <= 4096) server.items[item.Name] = ServedBytes(item.Size);
    }
    TFakeFolder folder;
    FillFolder(folder);
    const std::map<std::string, TFakeFolder::TFile> before = folder.files;
    TRecordingSink sink;
    TFileUpdateContext context{server, folder, &sink, kDir, "Pellmark.exe"};
    bool selfUpdate = false;
    const int result = RunFileUpdate(context, selfUpdate);
    Check(result == FILES_UNCHANGED || result == FILES_UPDATED || result == FILES_FAILED);
    if (size > 65536) Check(result == FILES_FAILED && server.requests.size() == 1);
    // The waiting name exists only after a self-update.
    if (result != FILES_FAILED) Check(selfUpdate == (folder.Find(kDir + "Pellmark.exe.tmp") != nullptr));
    Check(folder.devicesOpened.empty());
    for (const auto& file : folder.files) {
        Check(file.first.compare(0, kDir.size(), kDir) == 0);
        const std::string name = file.first.substr(kDir.size());
        Check(StaysInFolder(name));
        if (!IsGuardedFile(name)) continue;
        const auto earlier = before.find(file.first);
        const bool unchanged = earlier != before.end() && earlier->second.bytes == file.second.bytes;
        Check(unchanged ||
              (winname::Folded(name) != "KEYSET.INI" && folder.verifiedBytes.count(file.second.bytes)));
    }
    for (const auto& request : server.requests) Check(request.size() == 264);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    CheckLines(text, size);
    CheckFileUpdate(text, size);
    return 0;
}
