// FileList.txt over arbitrary bytes: the line split, the three fields, the plain-name test, and a
// whole file update against a server that serves the bytes as the list. It must end, stay inside
// its buffers, and never name a file outside the program folder.
// Input: the list text itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "support/update_fakes.h"
#include "update/file_list.h"
#include "update/update_codes.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

const std::string kDir = "C:\\P\\";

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
        if (IsPlainFileName(item.Name)) Check(item.Name.size() <= 255 && StaysInFolder(item.Name));
    }
    Check(total <= size);
}

void CheckFileUpdate(const char* text, size_t size) {
    TFakeServer server;
    server.items["FileList.txt"] = std::string(text, size);
    // Every listed file of a modest size is served, so that the downloads go through to the folder.
    for (const std::string& line : SplitFileList(text, size)) {
        TYPE_FILEITEM item{};
        if (ParseFileItem(line, item) && item.Size <= 4096) server.items[item.Name] = std::string(item.Size, 'x');
    }
    TFakeFolder folder;
    TRecordingSink sink;
    TFileUpdateContext context{server, folder, &sink, kDir, "Pellmark.exe"};
    bool selfUpdate = false;
    const int result = RunFileUpdate(context, selfUpdate);
    Check(result == FILES_UNCHANGED || result == FILES_UPDATED || result == FILES_FAILED);
    if (size > 65536) Check(result == FILES_FAILED && server.requests.size() == 1);
    if (result != FILES_FAILED) Check(selfUpdate == (folder.files.count(kDir + "Pellmark.exe.tmp") == 1));
    for (const auto& file : folder.files) {
        Check(file.first.compare(0, kDir.size(), kDir) == 0);
        Check(StaysInFolder(file.first.substr(kDir.size())));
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
