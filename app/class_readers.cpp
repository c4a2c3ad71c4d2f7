// The class readers of the main window (see class_readers.h).
#include "class_readers.h"

#include <memory>

#include "shared/class_table.h"

CRWINIFILE* g_pZhiYeIni[ZHIYE_COUNT] = {};

namespace {

// The readers that OpenZhiYeIni opened; g_pZhiYeIni lends them out.
std::unique_ptr<CRWINIFILE> s_OwnedReaders[ZHIYE_COUNT];

} // namespace

CRWINIFILE* GetZhiYeIni(int nZhiYe) {
    if (nZhiYe < 0 || nZhiYe >= ZHIYE_COUNT) return nullptr;
    return g_pZhiYeIni[nZhiYe];
}

void ResetZhiYeIni() {
    for (int i = 0; i < ZHIYE_COUNT; ++i) {
        g_pZhiYeIni[i] = nullptr;
        s_OwnedReaders[i].reset();
    }
}

bool OpenZhiYeIni(int nZhiYe) {
    const TYPE_CLASSCODE* code = FindClassCode(nZhiYe);
    if (!code) return false;
    g_pZhiYeIni[nZhiYe] = nullptr;
    s_OwnedReaders[nZhiYe].reset();
    auto reader = std::make_unique<CRWINIFILE>();
    if (reader->OpenShared(code->BlockName, CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE, 1) != 1) return false;
    s_OwnedReaders[nZhiYe] = std::move(reader);
    g_pZhiYeIni[nZhiYe] = s_OwnedReaders[nZhiYe].get();
    return true;
}

std::string ReadClassText(CRWINIFILE* reader, const std::string& section, const std::string& key,
                          uint32_t bufferSize) {
    if (!reader || bufferSize == 0) return std::string();
    std::string buffer(bufferSize, '\0');
    const int32_t n = reader->GetString(section.c_str(), key.c_str(), &buffer[0], bufferSize, "");
    // Negative: an empty section or key name, which names no value.
    if (n < 0 || static_cast<uint32_t>(n) >= bufferSize) return std::string();
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

std::string GetConditionSpell(const std::string& condition) {
    const size_t colon = condition.find(':');
    return colon == std::string::npos ? std::string() : condition.substr(0, colon);
}
