// CRWINIFILE's opens and Close without the platform's file mappings: OpenFile reads the file into
// memory the reader owns, OpenShared copies the text of a block registered with
// RegisterNativeSharedBlock, as the Win32 open does. Each copy is exactly as long as the text it
// holds, so a read past the text's end is caught by the address sanitizer. The text logic is in
// crwinifile.cpp.
#include "crwinifile.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "crwinifile_native.h"

namespace {

// Names and full paths are at most this long, as on the platform.
constexpr size_t kMaxName = 511;

void* const kNoFile = reinterpret_cast<void*>(-1);

struct TBlockRegistry {
    std::mutex lock;
    std::map<std::string, const TYPE_ZHIYEMEM*> blocks;
};

TBlockRegistry& Registry() {
    static TBlockRegistry registry;
    return registry;
}

const TYPE_ZHIYEMEM* FindBlock(const char* name) {
    TBlockRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto it = registry.blocks.find(name);
    return it == registry.blocks.end() ? nullptr : it->second;
}

} // namespace

void RegisterNativeSharedBlock(const char* name, const TYPE_ZHIYEMEM* block) {
    TBlockRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.blocks[name] = block;
}

void UnregisterNativeSharedBlock(const char* name) {
    TBlockRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.blocks.erase(name);
}

void CRWINIFILE::Close() {
    DropIndex();
    // The view is the reader's own copy; there is no mapping or file object besides it.
    ReleaseCopy();
    m_pView = nullptr;
    m_hMapping = nullptr;
    m_hFile = kNoFile;
}

#ifndef CRWINIFILE_PELLMARK
namespace {

bool ReadWholeFile(const char* path, std::vector<char>& bytes) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file) return false;
    char chunk[65536];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        if (bytes.size() + n > UINT32_MAX) return false;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return !std::ferror(file.get());
}

} // namespace

int32_t CRWINIFILE::OpenFile(const char* path) {
    Close();
    m_nOpenFlag = 1;
    m_dwAccess = CRWINIFILE_GENERIC_READ;
    m_dwMaxSize = 0;
    std::vector<char> bytes;
    if (std::strlen(path) > kMaxName || !ReadWholeFile(path, bytes) || bytes.empty()) return 0;
    m_pCopy = new char[bytes.size()];
    std::memcpy(m_pCopy, bytes.data(), bytes.size());
    m_pView = m_pCopy;
    m_hMapping = m_pCopy;
    m_dwLength = static_cast<uint32_t>(bytes.size());
    FinishOpen(m_pCopy, m_dwLength);
    return 1;
}
#endif

int32_t CRWINIFILE::OpenBlock(const char* name, uint32_t, uint32_t size) {
    // A registered block is a section of sizeof(TYPE_ZHIYEMEM) bytes: a larger view fails.
    if (size > sizeof(TYPE_ZHIYEMEM)) return 0;
    if (std::strlen(name) > kMaxName) return 0;
    const TYPE_ZHIYEMEM* block = FindBlock(name);
    if (!block || block->Valid == 0 || !FinishBlockOpen(*block, size)) return 0;
    m_pView = m_pCopy;
    m_hMapping = m_pCopy;
    return 1;
}
