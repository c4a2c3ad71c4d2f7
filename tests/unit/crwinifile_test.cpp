// CRWINIFILE over class-data blocks: line rules, lookups, the remembered section, name lists,
// integers, GetString's result codes and the opens' text range. Built into unit_tests (Pindle's
// build) and into unit_tests_pellmark_ini (Pellmark's build); where the builds differ the
// expectation says which.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "crwinifile.h"
#include "support/ini_block.h"
#include "support/ini_differential.h"

namespace {

#ifdef CRWINIFILE_PELLMARK
// Turning the macro into a constant lets expectations choose with an ordinary ?: and keeps both
// branches compiled in either build.
constexpr bool kPellmark = true;
#else
constexpr bool kPellmark = false;
#endif

// This byte occurs in none of the texts below, so text copied past the buffer's end changes a
// guard byte and is noticed.
constexpr char kCanary = '\x7F';
constexpr size_t kCanaryBytes = 16;

// A reader on a block, and GetString into a buffer with guard bytes after its size.
class IniReader : public testing::Test {
protected:
    // The new block is created before the old one is released, and OpenTestBlock then moves the
    // reader over to it. A test may therefore call Open repeatedly. The ASSERT leaves only this
    // function when it fails, not the test that called it.
    void Open(const std::string& text, int64_t length = -1) {
        m_block = std::make_unique<TTestBlock>(text, 1, length);
        ASSERT_EQ(OpenTestBlock(m_ini, m_block->Name()), 1);
    }

    // The result and the bytes written up to and including the NUL after them.
    int32_t Call(const char* section, const char* key, uint32_t size, std::string* written,
                 bool withBuffer = true) {
        // The guard bytes also keep the vector from being empty when size is 0, so GetString gets
        // a real pointer and the result is due to the size alone.
        std::vector<char> buffer(size + kCanaryBytes, kCanary);
        const int32_t result = GetTestString(m_ini, section, key, withBuffer ? buffer.data() : nullptr, size);
        // Runs for every result, error codes included: a refused call must not write beyond the
        // buffer either.
        for (size_t i = size; i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i], kCanary) << "written beyond the buffer at " << i;
        // Only a result inside the buffer is used as an index. Error codes are negative, and they
        // leave written empty, which no successful call does because its NUL is always copied.
        if (result >= 0 && static_cast<uint32_t>(result) < size) {
            EXPECT_EQ(buffer[result], '\0');
            written->assign(buffer.data(), static_cast<size_t>(result) + 1);
        } else {
            written->clear();
        }
        return result;
    }

    // A value: checks that the result is its length.
    std::string Get(const char* section, const char* key, uint32_t size = 256) {
        std::string written;
        const int32_t result = Call(section, key, size, &written);
        EXPECT_GE(result, 0);
        // A marker that no case expects, so a failed call cannot pass for an empty value.
        if (written.empty()) return "<no text>";
        written.pop_back();
        EXPECT_EQ(written.size(), static_cast<size_t>(result));
        return written;
    }

    // A name list with its final NUL, and its result.
    std::string List(const char* section, uint32_t size, int32_t* result) {
        // A null key asks for names instead of a value: the keys of the section, or all section
        // names if section is null too.
        std::string written;
        *result = Call(section, nullptr, size, &written);
        return written;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with a reader
    // that is not open. Some tests rely on this and make calls before Open.
    CRWINIFILE m_ini;
    std::unique_ptr<TTestBlock> m_block;
};

// A string made from the pointer alone would end at the first NUL. The count may include the
// literal's own closing NUL, so Bytes("A\0", 3) is the name, its NUL and the NUL that ends the
// list.
std::string Bytes(const char* text, size_t n) {
    return std::string(text, n);
}

} // namespace

// Each row breaks or bends one line rule. A header must start in the first column, so " [T]" is
// ignored and the key after it still belongs to S. The same goes for comments: " ;k=4" has a blank
// in front and defines a key named ";k". A missing key and an empty value look alike here, both
// giving an empty text with result 0.
TEST_F(IniReader, ValuesFollowTheLineRules) {
    const struct {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        std::string value;
    } cases[] = {
        {"CR LF, names in other case", "[MAIN]\r\nEmployment=猎人 \r\n", "main", "EMPLOYMENT", "猎人"},
        {"blanks and tabs trimmed", "[S]\n \t k \t=\t a = b \t\n", "S", "k", "a = b"},
        {"value keeps ; and #", "[S]\nk=v;x#y\n", "S", "k", "v;x#y"},
        {"key with an inner blank", "[S]\nmy key = 1\n", "S", "my key", "1"},
        {"key length must match", "[S]\nkey=1\nk=2\n", "S", "k", "2"},
        {"empty lines skipped", "[S]\n\n\r\nk=1\n", "S", "k", "1"},
        {"ignored lines keep the section", "[S]\nplain line\n=x\n [T]\nk=1\n", "S", "k", "1"},
        {"comment lines", "[S]\n;k=1\n#k=2\nk=3\n", "S", "k", "3"},
        {"blank then ; is a key", "[S]\n ;k=4\n", "S", ";k", "4"},
        {"quotes removed", "[S]\nk=\"a b\"\n", "S", "k", "a b"},
        {"blanks inside quotes kept", "[S]\nk=  \" a \"  \n", "S", "k", " a "},
        {"two quotes give empty", "[S]\nk=\"\"\n", "S", "k", ""},
        {"single quote stays", "[S]\nk=\"\n", "S", "k", "\""},
        {"quote at one end stays", "[S]\nk=\"abc\n", "S", "k", "\"abc"},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"blank value", "[S]\nk= \t \n", "S", "k", ""},
        {"first of two keys wins", "[S]\nk=1\nk=2\n", "S", "k", "1"},
        {"comment after the header", "[MAIN] ; note\nk=1\n", "MAIN", "k", "1"},
        {"longer header name", "[MAINX]\nk=1\n", "MAIN", "k", ""},
        {"prefix of the header name", "[MAIN]\nk=1\n", "MAI", "k", ""},
        {"blanks inside the brackets", "[ MAIN ]\nk=1\n", "MAIN", "k", ""},
        {"header as last line", "[A]\nk=1\n[MAIN]", "MAIN", "k", ""},
        {"header LF is the last byte", "[MAIN]\n", "MAIN", "k", ""},
        {"next header ends the section", "[S]\n[T]\nk=1\n", "S", "k", ""},
        {"CR alone does not end a line", "[S]\rk=1\r", "S", "k", ""},
        {"CR without LF stays in the value", "[S]\nk=v\r", "S", "k", "v\r"},
        {"byte-order mark skipped", "\xEF\xBB\xBF[MAIN]\nk=1", "MAIN", "k", "1"},
        {"NUL ends the text", Bytes("[S]\nk=ab\0cd\nj=2\n", 16), "S", "k", "ab"},
        {"nothing after the NUL", Bytes("[S]\nk=ab\0cd\nj=2\n", 16), "S", "j", ""},
        {"double-byte names", "[猎人]\n天赋=1\n", "猎人", "天赋", "1"},
        {"missing section", "[S]\nk=1\n", "T", "k", ""},
        {"missing key", "[S]\nk=1\n", "S", "j", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.text);
        EXPECT_EQ(Get(c.section, c.key), c.value);
    }
}

// One byte is kept for the NUL: size 8 leaves room for seven digits, size 1 for none, and size 11
// is the smallest that holds all ten.
TEST_F(IniReader, LongValueIsCutToTheBuffer) {
    Open("[S]\nk=0123456789\n");
    EXPECT_EQ(Get("S", "k", 8), "0123456");
    EXPECT_EQ(Get("S", "k", 1), "");
    EXPECT_EQ(Get("S", "k", 11), "0123456789");
}

TEST_F(IniReader, SectionSearchStartsAtTheSectionFoundLast) {
    Open("[A]\nk=1\n[B]\nx=b\n[A]\nk=2\n");
    EXPECT_EQ(Get("A", "k"), "1");
    EXPECT_EQ(Get("B", "x"), "b");
    // The search goes on from [B], so it reaches the second [A] before it could wrap round to the
    // first, and finds 2 instead of 1.
    EXPECT_EQ(Get("A", "k"), "2");
    EXPECT_EQ(Get("A", "k"), "2"); // the remembered header is examined first
    EXPECT_EQ(Get("Z", "k"), "");  // a failed search leaves it
    // GetInt and GetString share the remembered section, so the one continues where the other
    // stopped.
    EXPECT_EQ(m_ini.GetInt("A", "k", 0), 2);
    EXPECT_EQ(Get("B", "x"), "b"); // wraps to the start
    EXPECT_EQ(m_ini.GetInt("A", "k", 0), 2);
}

// A name needs its length plus a NUL, and the list one more NUL at its end. "AB" therefore needs 4
// bytes: size 4 fits exactly, size 3 gives an empty list, and size 5 still has no room for "CD".
// The result leaves out the final NUL, which is why it is one less than the bytes compared. A bare
// "[]" is skipped, but "[]x" is listed with an empty name.
TEST_F(IniReader, SectionList) {
    const struct {
        const char* what;
        std::string text;
        uint32_t size;
        std::string list;
        int32_t result;
    } cases[] = {
        {"short and open headers skipped", "[A]\n[B]x\n[]\n[C", 64, Bytes("A\0B\0", 5), 4},
        {"name that does not fit ends the list", "[AB]\n[CD]\n", 5, Bytes("AB\0", 4), 3},
        {"exact fit", "[AB]\n[CD]\n", 4, Bytes("AB\0", 4), 3},
        {"first name does not fit", "[AB]\n[CD]\n", 3, Bytes("", 1), 0},
        {"one byte holds the empty list", "[AB]\n", 1, Bytes("", 1), 0},
        {"empty text", "", 8, Bytes("", 1), 0},
        {"CR and text after the bracket", "[A]\r\n;x\n[B] c\r\n", 64, Bytes("A\0B\0", 5), 4},
        {"name ends at the first ]", "[A]]\n", 64, Bytes("A\0", 3), 2},
        {"] as a second byte counts", "[\x81]]\n", 64, Bytes("\x81\0", 3), 2},
        {"duplicates kept", "[A]\n[A]\n", 64, Bytes("A\0A\0", 5), 4},
        {"empty name between brackets", "[]x\n[B]\n", 64, Bytes("\0B\0", 4), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.text);
        int32_t result = 0;
        EXPECT_EQ(List(nullptr, c.size, &result), c.list);
        EXPECT_EQ(result, c.result);
    }
}

// Lines without "=" or with nothing but blanks before it add no name. A missing section gives the
// same empty list and result 0 as a section without keys, so a caller cannot tell the two apart by
// this call.
TEST_F(IniReader, KeyList) {
    const struct {
        const char* what;
        std::string text;
        uint32_t size;
        std::string list;
        int32_t result;
    } cases[] = {
        {"key lines only, trimmed", "[S]\nk1=1\n;c=2\n  k2 = 3\n=x\nnoeq\n   =y\n[T]\nk3=1\n", 64,
         Bytes("k1\0k2\0", 7), 6},
        {"ends at the next header", "[S]\na=1\n[T]\nb=1\n", 64, Bytes("a\0", 3), 2},
        {"name that does not fit ends the list", "[S]\nab=1\ncd=2\n", 5, Bytes("ab\0", 4), 3},
        {"duplicates kept", "[S]\nk=1\nk=2\n", 64, Bytes("k\0k\0", 5), 4},
        {"header LF is the last byte", "[S]\n", 64, Bytes("", 1), 0},
        {"header without LF", "[S]", 64, Bytes("", 1), 0},
        {"missing section", "[T]\nk=1\n", 64, Bytes("", 1), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.text);
        int32_t result = 0;
        EXPECT_EQ(List("S", c.size, &result), c.list);
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(IniReader, IntegersInCNotation) {
    // With one more digit this makes 63 bytes. The leading zero selects octal, so 62 zeros and a 7
    // give 7; with "07" behind them the 7 is byte 64 and drops out, which leaves 0.
    const std::string zeros62(62, '0');
    // Values outside the range stop at its ends instead of wrapping, so 0xFFFFFFFF is INT32_MAX
    // and not -1. Conversion ends at the first character that does not fit: "08" is octal, stops
    // at the 8 and gives 0.
    const struct {
        std::string value;
        int32_t expected;
    } cases[] = {
        {"0x10", 16},
        {"0X1f", 31},
        {"010", 8},
        {"08", 0},
        {"12abc", 12},
        {"abc", 0},
        {"-5", -5},
        {"+42", 42},
        {"-0x10", -16},
        {"0x", 0},
        {"1 2", 1},
        {"\"\"", 0},
        {"\"7\"", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999", INT32_MAX},
        {"0xFFFFFFFF", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {zeros62 + "7", 7},  // 63 bytes: converted whole
        {zeros62 + "07", 0}, // only the first 63 bytes count
        {"", -99},           // empty: the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Open("[S]\nk=" + c.value + "\n");
        // No row but the last expects -99, so the default cannot be mistaken for a converted
        // number. A pair of quotes with nothing inside gives 0, while a value that is empty
        // without quotes gives the default.
        EXPECT_EQ(m_ini.GetInt("S", "k", -99), c.expected);
    }
}

// Whatever keeps a value from being found leads to the default: a closed reader, a missing section
// or key, and null or empty names. The last line shows that those calls did not disturb the open
// block.
TEST_F(IniReader, GetIntGivesTheDefaultWithoutAValue) {
    EXPECT_EQ(m_ini.GetInt("S", "k", 5), 5); // not open
    Open("[S]\nk=1\n");
    EXPECT_EQ(m_ini.GetInt("T", "k", 5), 5);
    EXPECT_EQ(m_ini.GetInt("S", "j", 5), 5);
    EXPECT_EQ(m_ini.GetInt(nullptr, "k", 5), 5);
    EXPECT_EQ(m_ini.GetInt("", "k", 5), 5);
    EXPECT_EQ(m_ini.GetInt("S", nullptr, 5), 5);
    EXPECT_EQ(m_ini.GetInt("S", "", 5), 5);
    EXPECT_EQ(m_ini.GetInt("S", "k", 5), 1);
}

TEST_F(IniReader, GetStringResultCodes) {
    std::string written;
    EXPECT_EQ(Call("S", "k", 16, &written), -1);
    // Not being open is reported ahead of the missing buffer, which by itself would give -2.
    EXPECT_EQ(Call("S", "k", 16, &written, false), -1);
    Open("[S]\nk=1\n");
    const int32_t sizeZero = kPellmark ? -2 : -3;
    // The rows also fix the order of the checks. An empty key gives -2 in a section that exists
    // but 0 in one that does not, so the section is looked up before the key is judged. An empty
    // section name is refused with -2 even when the size is 0.
    const struct {
        const char* what;
        const char* section;
        const char* key;
        uint32_t size;
        bool withBuffer;
        int32_t result;
    } cases[] = {
        {"no buffer", "S", "k", 16, false, -2},
        {"no buffer for a list", nullptr, nullptr, 16, false, -2},
        {"empty section", "", "k", 16, true, -2},
        {"empty key", "S", "", 16, true, -2},
        {"empty key, missing section", "T", "", 16, true, 0},
        {"size 0", "S", "k", 0, true, sizeZero},
        {"size 0, section list", nullptr, nullptr, 0, true, sizeZero},
        {"size 0, key list", "S", nullptr, 0, true, sizeZero},
        {"size 0, empty section", "", "k", 0, true, -2},
        {"value", "S", "k", 16, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Call(c.section, c.key, c.size, &written, c.withBuffer), c.result);
    }
}

TEST_F(IniReader, BuildsDifferInTheSecondByteOfDoubleByteNames) {
    // 0x81 0x41 and 0x81 0x61 are two different GBK characters.
    Open("[\x81\x41]\nk\x81\x42=1\n[S]\nA=2\n");
    const std::string folded = kPellmark ? "1" : "";
    // Here the section name differs in its second byte, in the next line the key does. 0x41 and
    // 0x61 are also the codes of "A" and "a", so folding byte by byte makes the two names equal.
    // The other build keeps such pairs apart and finds nothing.
    EXPECT_EQ(Get("\x81\x61", "k\x81\x42"), folded);
    EXPECT_EQ(Get("\x81\x41", "K\x81\x62"), folded);
    EXPECT_EQ(Get("\x81\x41", "k\x81\x42"), "1");
    EXPECT_EQ(Get("s", "a"), "2"); // single-byte letters fold in both
}

TEST_F(IniReader, BlockTextRange) {
    const uint32_t textSize = ZHIYEMEM_TEXT_SIZE;
    std::string full = "[S]\nk=";
    // The text comes out exactly textSize bytes long. The distinct "yz" at the end would show if
    // the last bytes were lost.
    full += std::string(textSize - full.size() - 2, 'x') + "yz"; // fills the block, no NUL
    // Length is only an upper bound: a larger one is held to the block's own text, a smaller one
    // cuts. Length 9 covers the six bytes of "[S]" with its line end and "k=", and then "abc".
    // Length 2 falls inside the three-byte mark, so no section is left to find.
    const struct {
        const char* what;
        std::string text;
        int64_t length;
        std::string value;
    } cases[] = {
        {"Length above the block's text", full, 70000, full.substr(6)},
        {"Length of -1", full, 0xFFFFFFFF, full.substr(6)},
        {"Length shorter than the text", "[S]\nk=abcdef\n", 9, "abc"},
        {"byte-order mark cut by Length", "\xEF\xBB\xBF[S]\nk=1\n", 2, ""},
        {"Length 0", "[S]\nk=abcdef\n", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.text, c.length);
        // The value is six bytes shorter than the block's text, so this buffer never cuts it and
        // any shortening comes from the reader.
        EXPECT_EQ(Get("S", "k", textSize + 1), c.value);
    }
    int32_t result = -1;
    // An open block with no text is not an error: the list is empty with result 0, and GetInt
    // falls back to its default.
    EXPECT_EQ(List(nullptr, 16, &result), Bytes("", 1)); // the empty text of the last case
    EXPECT_EQ(m_ini.GetInt("S", "k", 3), 3);
}

// Any process may write a named block at any time: what the reader answers is the text as it was
// at the open, whatever the block holds afterwards.
TEST_F(IniReader, BlockWrittenAfterTheOpenIsReadAsItWasAtTheOpen) {
    const std::string text = "[S]\r\nk=1\r\nj=2\r\n";
    Open(text);
    TYPE_ZHIYEMEM& block = *m_block->Block();
    block.Text[6] = 'x';  // the "=" of k
    block.Text[4] = '\0'; // the LF after the header
    block.Length = -1;
    std::memset(block.Text + text.size(), 'y', 256);
    EXPECT_EQ(Get("S", "k"), "1");
    EXPECT_EQ(Get("S", "j"), "2");
    EXPECT_EQ(m_ini.GetInt("S", "j", 0), 2);
}

// A block that another thread keeps changing while it is opened again and again: its "=" comes and
// goes, and so does one LF (the count of lines differs between the states). Every open reads one
// state whole: the value is the key's or none, and nothing is read or written outside a buffer.
TEST(IniReaderBlock, BlockThatChangesDuringRepeatedOpens) {
    TTestBlock block("[S]\r\na\nb\r\nk=1\r\n");
    ASSERT_NE(block.Block(), nullptr);
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        volatile char* text = block.Block()->Text;
        for (unsigned n = 0; !stop.load(std::memory_order_relaxed); ++n) {
            text[6] = (n & 1) ? '\n' : 'x';
            text[11] = (n & 2) ? '=' : ':';
        }
    });
    int withValue = 0, without = 0;
    for (int i = 0; i < 2000; ++i) {
        CRWINIFILE ini;
        ASSERT_EQ(OpenTestBlock(ini, block.Name()), 1);
        char out[16];
        const int32_t n = GetTestString(ini, "S", "k", out, sizeof out);
        ASSERT_TRUE(n == 0 || (n == 1 && out[0] == '1')) << n;
        ++(n == 1 ? withValue : without);
    }
    stop = true;
    writer.join();
    std::printf("2000 opens of a changing block: %d with the value, %d without\n", withValue, without);
}

TEST_F(IniReader, FailedOpensLeaveTheReaderClosed) {
    std::string written;
    // The block exists, but its valid word is 0, so the open has to fail and leave the reader as
    // if nothing had been opened.
    TTestBlock notValid("[S]\nk=1\n", 0);
    EXPECT_EQ(OpenTestBlock(m_ini, notValid.Name()), 0);
    EXPECT_EQ(Call("S", "k", 16, &written), -1);

    TTestBlock valid("[S]\nk=1\n", 2); // any word but 0 counts as valid
    ASSERT_EQ(OpenTestBlock(m_ini, valid.Name()), 1);
    EXPECT_EQ(Get("S", "k"), "1");
    EXPECT_EQ(OpenTestBlock(m_ini, "ini_test_no_such_block"), 0); // closes the open one first
    // The earlier block still exists, so -1 shows that the reader really let go of it when the
    // next open failed.
    EXPECT_EQ(Call("S", "k", 16, &written), -1);

#ifndef _WIN32
    // Windows itself refuses object names this long; the reader's own limit is 511 bytes.
    TTestBlock longest("[S]\nk=1\n", 1, -1, 511);
    EXPECT_EQ(OpenTestBlock(m_ini, longest.Name()), 1);
#endif
    // One byte over the limit must be refused outright. A name cut to fit could open some other
    // block.
    TTestBlock tooLong("[S]\nk=1\n", 1, -1, 512);
    EXPECT_EQ(OpenTestBlock(m_ini, tooLong.Name()), 0);

    // The second Close finds nothing open. It must do no harm, and GetString must go on giving -1.
    m_ini.Close();
    m_ini.Close();
    EXPECT_EQ(Call("S", "k", 16, &written), -1);
}

#ifndef CRWINIFILE_PELLMARK
TEST_F(IniReader, OpenFile) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string empty = (dir / "crwinifile_test_empty.ini").string();
    const std::string text = (dir / "crwinifile_test_text.ini").string();
    // The unnamed stream creates the file and closes it at the end of the statement, which leaves
    // a file of 0 bytes.
    std::ofstream(empty, std::ios::binary).flush();
    // Binary mode keeps CR LF as written; in text mode Windows would add a second CR. The
    // temporary stream is closed at the semicolon, so the whole text is on disk before OpenFile
    // reads it.
    std::ofstream(text, std::ios::binary) << "\xEF\xBB\xBF[MAIN]\r\nWowPath = C:\\Game \r\n";
    std::string written;

    EXPECT_EQ(m_ini.OpenFile((dir / "crwinifile_test_missing.ini").string().c_str()), 0);
    // Unlike a block with an empty text, an empty file counts as a failed open, and the next call
    // confirms that the reader stays closed.
    EXPECT_EQ(m_ini.OpenFile(empty.c_str()), 0);
    EXPECT_EQ(Call("MAIN", "WowPath", 16, &written), -1);
    ASSERT_EQ(m_ini.OpenFile(text.c_str()), 1);
    EXPECT_EQ(Get("main", "wowpath"), "C:\\Game");
    // Closed before the files are removed, since Windows commonly refuses to delete a file that is
    // still held open.
    m_ini.Close();
    std::remove(empty.c_str());
    std::remove(text.c_str());
}
#endif

// The indexed lookup against the plain scan: every name of the pool as section and as key (and
// the lists), in an order that moves the section found last back and forth, over texts with
// repeated sections and keys, names with "]" or "[", double-byte names whose second byte is a
// letter, keys before the first header, CR alone, a byte-order mark and comment lines.
TEST(IniIndex, LookupsEqualThePlainScan) {
    const std::string texts[] = {
        "k=0\n[A]\nk=1\nK=2\n[B]\nx=b\n[A]\nk=3\nj=4\n[a]\nk=5\n",
        "\xEF\xBB\xBF[A]B]\nk=1\n[A]\nk]=2\n[A]B\nk=3\n[]\n=4\n k =5\n[A]]\nk=6\n",
        "[\x81\x41]\nk\x81\x42=1\nK\x81\x62=2\n[\x81\x61]\nk\x81\x62=3\n[猎人]\n天赋=4\n",
        "[S]\r\n;k=1\r\n#k=2\r\n k \t= 3 \r\nplain\r\n [T]\r\nk=4\r\n[T]\rk=5\r\n[T]\nk=6",
        "[S\nk=1\n[S]x\nk=2\n[\n[S]\n\nk=\n",
    };
    const char* const names[] = {
        "A", "a", "B",  "A]B",      "A]",       "",          "k",         "K",    "k]",   "j", "x",    "S",
        "s", "T", "[S", "\x81\x41", "\x81\x61", "k\x81\x42", "k\x81\x62", "猎人", "天赋", "]", nullptr};
    const size_t count = sizeof names / sizeof names[0];
    std::vector<TIniQuery> queries;
    for (size_t round = 0; round < 3; ++round)
        for (size_t i = 0; i < count; ++i)
            for (size_t j = 0; j < count; ++j) {
                const size_t s = (i * 7 + round * 3) % count, k = (j * 5 + i + round) % count;
                queries.push_back(
                    {names[s], names[k], static_cast<uint32_t>((i + j + round) % 9), (j + round) % 3 == 0});
            }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TTestBlock block(text);
        TIniReaderPair readers;
        ASSERT_TRUE(readers.Open(block.Name()));
        EXPECT_EQ(CompareLookups(readers.Indexed, readers.Plain, queries), "");
    }
}

// The loader's pattern over a large text: runs of keys in file order, then a jump back.
TEST(IniIndex, LargeTextLookupsEqualThePlainScan) {
    std::string text;
    std::vector<std::string> sections, keys;
    for (int s = 0; s < 40; ++s) {
        sections.push_back("Cycle" + std::to_string(s % 37));
        text += "[" + sections.back() + "]\r\n";
        for (int k = 0; k < 30; ++k)
            text += "Condition" + std::to_string((k * 7) % 31) + "=v" + std::to_string(s * 100 + k) + "\r\n";
    }
    for (int k = 0; k < 32; ++k) keys.push_back("condition" + std::to_string(k));
    std::vector<TIniQuery> queries;
    for (const std::string& s : sections)
        for (const std::string& k : keys) queries.push_back({s.c_str(), k.c_str(), 64, false});
    for (size_t i = sections.size(); i-- > 0;)
        queries.push_back({sections[i].c_str(), keys[i % keys.size()].c_str(), 64, false});
    TTestBlock block(text);
    TIniReaderPair readers;
    ASSERT_TRUE(readers.Open(block.Name()));
    EXPECT_EQ(CompareLookups(readers.Indexed, readers.Plain, queries), "");
}
