// What only Pellmark's build of CRWINIFILE has: GetString's default text and OpenShared's
// access, size and open flag. The rules both builds share are tested in unit/crwinifile_test.cpp,
// which this program runs again against Pellmark's build.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "crwinifile.h"
#include "support/ini_block.h"

namespace {

// Calls GetString on a buffer prefilled with 0x7F, so a write at or past size shows up as a
// changed byte. The size must not exceed the 64 bytes of the buffer. The text is cut by the
// returned length, and a negative result, or one that leaves no room for the terminator, reads as
// "<no text>".
std::string Read(CRWINIFILE& ini, const char* section, const char* key, const char* def, uint32_t size,
                 int32_t* result) {
    char buffer[64];
    std::fill(std::begin(buffer), std::end(buffer), '\x7F');
    *result = ini.GetString(section, key, buffer, size, def);
    for (size_t i = size; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], '\x7F') << "written beyond size at " << i;
    return *result >= 0 && static_cast<uint32_t>(*result) < size ? std::string(buffer, *result) : "<no text>";
}

} // namespace

TEST(PellmarkIni, DefaultTextStandsForAMissingOrEmptyValue) {
    TTestBlock block("[S]\nk=value\nempty=\nquotes=\"\"\n");
    CRWINIFILE ini;
    ASSERT_EQ(ini.OpenShared(block.Name(), CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE, 1), 1);
    const struct {
        const char* what;
        const char* section;
        const char* key;
        const char* def;
        uint32_t size;
        std::string text;
        // Length of the text without its terminator, or a negative code. "dflt" needs 4 + 1 bytes:
        // size 5 gives 4, size 4 gives -3. Size 0 gives -2, since that check comes before the fit.
        int32_t result;
    } cases[] = {
        {"value", "S", "k", "dflt", 16, "value", 5},
        {"missing section", "T", "k", "dflt", 16, "dflt", 4},
        {"missing key", "S", "j", "dflt", 16, "dflt", 4},
        {"empty value", "S", "empty", "dflt", 16, "dflt", 4},
        {"two quotes are a value", "S", "quotes", "dflt", 16, "", 0},
        {"NULL default is empty", "S", "j", nullptr, 16, "", 0},
        {"default fills the buffer", "S", "j", "dflt", 5, "dflt", 4},
        {"default does not fit", "S", "k", "dflt", 4, "<no text>", -3},
        {"size 0 before the fit", "S", "k", "dflt", 0, "<no text>", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int32_t result = 0;
        EXPECT_EQ(Read(ini, c.section, c.key, c.def, c.size, &result), c.text);
        EXPECT_EQ(result, c.result);
    }
}

// The 5000 characters outrun the 4096 bytes opened, while the 8192-byte buffer is large enough not
// to be the limit. That leaves 4096 less the 8-byte header and the 6 characters of "[S]\nk=",
// which is 4082.
TEST(PellmarkIni, BlockSizeBoundsTheText) {
    std::string text = "[S]\nk=" + std::string(5000, 'x');
    TTestBlock block(text);
    CRWINIFILE ini;
    const uint32_t readWrite = CRWINIFILE_GENERIC_READ | 0x40000000u;
    ASSERT_EQ(ini.OpenShared(block.Name(), readWrite, 4096, 7), 1);
    std::string value(8192, '\0');
    const int32_t n = ini.GetString("S", "k", value.data(), static_cast<uint32_t>(value.size()), "");
    EXPECT_EQ(n, 4096 - 8 - 6); // the text ends with the smaller block

    EXPECT_EQ(ini.OpenShared(block.Name(), CRWINIFILE_GENERIC_READ, ZHIYEMEM_SIZE * 2, 1),
              0);                                                              // larger than the block
    EXPECT_EQ(ini.OpenShared(block.Name(), CRWINIFILE_GENERIC_READ, 7, 1), 0); // no room for the header
    // The object can still be queried after the failed opens, and the lookup gives back the
    // caller's default.
    EXPECT_EQ(ini.GetInt("S", "k", -1), -1);
}
