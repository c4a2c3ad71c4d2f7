// Fuzz target: the key text parser and FindSubString on arbitrary bytes, each text in a block of
// exactly its size so that any read past its NUL is caught.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "key_text.h"

namespace {

std::unique_ptr<char[]> CopyText(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    return text;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto text = CopyText(data, size);
    TYPE_HOTKEY key{7, 7, 7, 7, {0x5A, 0xA5}};
    const bool hasKey = ParseKeyText(text.get(), key);
    Check(hasKey == (key.VKey != 0));
    Check(key.Shift == (std::strstr(text.get(), "SHIFT") ? 1u : 0u));
    Check(key.Ctrl <= 1 && key.Alt <= 1 && key.Shift <= 1);
    Check(key.Padding[0] == 0x5A && key.Padding[1] == 0xA5);

    // The first byte splits the rest into a text and a pattern.
    if (size > 0) {
        const size_t split = 1 + data[0] % size;
        const auto first = CopyText(data + 1, split - 1);
        const auto second = CopyText(data + split, size - split);
        const int position = FindSubString(first.get(), second.get());
        const size_t length = std::strlen(first.get());
        Check(position >= 0 && static_cast<size_t>(position) <= length);
        if (position > 0)
            Check(std::strncmp(first.get() + position - 1, second.get(), std::strlen(second.get())) == 0);
    }
    return 0;
}
