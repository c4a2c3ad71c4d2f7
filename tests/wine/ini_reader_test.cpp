// CRWINIFILE's opens and Close on real file mappings: files mapped without a name (a section that
// another program made under the name the mapping once had is not read), class-data blocks
// created or opened by name, and what each failed open releases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "crwinifile.h"
#include "shared/records.h"
#include "support/ini_block.h"
#include "wine/support/wine_child.h"

namespace {

// A literal's bytes, NULs inside it included.
template <size_t N> std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

std::string Unique(const std::string& name) {
    return name + "_" + std::to_string(GetCurrentProcessId());
}

// A file beside the test program holding bytes; deleted at the end.
class TTestFile {
public:
    TTestFile(const std::string& name, const std::string& bytes) : m_name(Unique(name)) {
        TUniqueHandle file(CreateFileA(Path().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        if (!bytes.empty())
            WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
    ~TTestFile() { DeleteFileA(Path().c_str()); }
    const std::string& Name() const { return m_name; }
    std::string Path() const { return ExeDir() + m_name; }

private:
    std::string m_name;
};

// The name that the mapping of a file once had: its full path with every backslash replaced by
// "@". Any program could make a section of that name first.
std::string FormerMappingName(const std::string& path) {
    char full[MAX_PATH] = {};
    GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    std::string name = full;
    for (char& c : name)
        if (c == '\\') c = '@';
    return name;
}

bool MappingExists(const std::string& name) {
    TUniqueHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str()));
    return mapping.Valid();
}

std::string Value(CRWINIFILE& ini, const char* section, const char* key) {
    static char buffer[ZHIYEMEM_SIZE];
    const int32_t n = ini.GetString(section, key, buffer, sizeof buffer);
    return n >= 0 ? std::string(buffer, n) : "<" + std::to_string(n) + ">";
}

// Text that fills a whole block without a NUL; its key k ends with "yz" at the last byte.
std::string FullBlockText() {
    std::string text = "[S]\nk=";
    return text + std::string(ZHIYEMEM_TEXT_SIZE - text.size() - 2, 'x') + "yz";
}

} // namespace

TEST(IniReaderFile, MissingAndEmptyFilesDoNotOpen) {
    CRWINIFILE ini;
    EXPECT_EQ(ini.OpenFile((ExeDir() + Unique("ini_reader_missing.ini")).c_str()), 0);
    EXPECT_EQ(Value(ini, "S", "k"), "<-1>");
    TTestFile empty("ini_reader_empty.ini", "");
    EXPECT_EQ(ini.OpenFile(empty.Path().c_str()), 0);
    EXPECT_EQ(Value(ini, "S", "k"), "<-1>");
    EXPECT_FALSE(MappingExists(FormerMappingName(empty.Path())));
    EXPECT_TRUE(DeleteFileA(empty.Path().c_str())) << "the failed open kept the file open";
}

TEST(IniReaderFile, FileOpenForWritingElsewhereDoesNotOpen) {
    TTestFile file("ini_reader_busy.ini", "[S]\nk=1\n");
    CRWINIFILE ini;
    {
        TUniqueHandle writer(CreateFileA(file.Path().c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                                         nullptr));
        ASSERT_TRUE(writer);
        EXPECT_EQ(ini.OpenFile(file.Path().c_str()), 0);
    }
    EXPECT_EQ(ini.OpenFile(file.Path().c_str()), 1);
    EXPECT_EQ(Value(ini, "S", "k"), "1");
}

TEST(IniReaderFile, MappingHasNoName) {
    TTestFile file("ini_reader_named.ini", "[MAIN]\r\nWowPath = C:\\Game\\ \r\n");
    const std::string name = FormerMappingName(file.Path());
    ASSERT_EQ(name.find('\\'), std::string::npos);
    ASSERT_NE(name.find('@'), std::string::npos);
    ASSERT_TRUE(SetCurrentDirectoryA(ExeDir().c_str()));
    CRWINIFILE ini;
    ASSERT_EQ(ini.OpenFile(file.Name().c_str()), 1); // a relative path
    EXPECT_FALSE(MappingExists(name));
    EXPECT_EQ(Value(ini, "main", "WOWPATH"), "C:\\Game\\");
    TUniqueHandle writer(
        CreateFileA(file.Path().c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(writer) << "the file may not change while a reader has it";
    ini.Close();
    EXPECT_EQ(Value(ini, "MAIN", "WowPath"), "<-1>");
    EXPECT_TRUE(DeleteFileA(file.Path().c_str())) << "Close kept the file open";
}

TEST(IniReaderFile, ByteOrderMarkAndNul) {
    const std::string bytes = Bytes("\xEF\xBB\xBF[S]\r\nk=1\r\n\0[T]\r\nj=2\r\n");
    TTestFile file("ini_reader_bom.ini", bytes);
    CRWINIFILE ini;
    ASSERT_EQ(ini.OpenFile(file.Path().c_str()), 1);
    EXPECT_EQ(Value(ini, "S", "k"), "1");
    EXPECT_EQ(Value(ini, "T", "j"), "");
    char list[16];
    EXPECT_EQ(ini.GetString(nullptr, nullptr, list, sizeof list), 2);
}

// Another program makes a section under the name first, holding other settings (and keeps it
// writable): the reader reads the file all the same, of whatever size the section is.
TEST(IniReaderFile, SectionMadeFirstUnderTheFormerNameIsNotRead) {
    TTestFile file("ini_reader_foreign.ini", "[MAIN]\r\nKey=F5\r\n");
    const std::string name = FormerMappingName(file.Path());
    for (const DWORD size : {DWORD{16}, DWORD{4096}, DWORD{65536}}) {
        SCOPED_TRACE(size);
        TUniqueHandle foreign(
            CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name.c_str()));
        ASSERT_TRUE(foreign);
        TUniqueView view(MapViewOfFile(foreign.Get(), FILE_MAP_WRITE, 0, 0, 0));
        ASSERT_TRUE(view);
        std::memcpy(view.As<char>(), "[MAIN]\r\nKey=F9\r\n", 16);
        CRWINIFILE ini;
        ASSERT_EQ(ini.OpenFile(file.Path().c_str()), 1);
        EXPECT_EQ(Value(ini, "MAIN", "Key"), "F5");
        std::memcpy(view.As<char>(), "[MAIN]\r\nKey", 12); // written again while the reader is open
        EXPECT_EQ(Value(ini, "MAIN", "Key"), "F5");
    }
}

TEST(IniReaderBlock, MissingBlockIsReleasedAtOnce) {
    const std::string name = Unique("ini_reader_no_block");
    CRWINIFILE ini;
    EXPECT_EQ(ini.OpenShared(name.c_str()), 0);
    EXPECT_FALSE(MappingExists(name));
    EXPECT_EQ(Value(ini, "S", "k"), "<-1>");
}

TEST(IniReaderBlock, ValidZeroDoesNotOpenUntilTheTextArrives) {
    TTestBlock held("[S]\nk=1\n", 0);
    ASSERT_TRUE(held.Block());
    CRWINIFILE ini;
    EXPECT_EQ(ini.OpenShared(held.Name()), 0);
    EXPECT_EQ(Value(ini, "S", "k"), "<-1>");
    held.Block()->Valid = 1;
    ASSERT_EQ(ini.OpenShared(held.Name()), 1);
    EXPECT_EQ(Value(ini, "S", "k"), "1");
}

TEST(IniReaderBlock, ReaderHoldsTheBlockUntilClose) {
    TTestBlock held("[S]\nk=1\n");
    ASSERT_TRUE(held.Block());
    CRWINIFILE ini;
    ASSERT_EQ(ini.OpenShared(held.Name()), 1);
    held.Release();
    EXPECT_TRUE(MappingExists(held.Name()));
    EXPECT_EQ(Value(ini, "S", "k"), "1");
    ini.Close();
    EXPECT_FALSE(MappingExists(held.Name()));
}

TEST(IniReaderBlock, LengthAboveTheTextSizeIsCut) {
    for (const int64_t length : {int64_t{ZHIYEMEM_TEXT_SIZE + 1}, int64_t{INT32_MAX}, int64_t{0xFFFFFFFF}}) {
        SCOPED_TRACE(length); // the last one is a Length of -1
        TTestBlock held(FullBlockText(), 1, length);
        ASSERT_TRUE(held.Block());
        CRWINIFILE ini;
        ASSERT_EQ(ini.OpenShared(held.Name()), 1);
        EXPECT_EQ(Value(ini, "S", "k"), FullBlockText().substr(6));
    }
}

TEST(IniReaderBlock, NulAndByteOrderMarkInTheText) {
    TTestBlock held(Bytes("\xEF\xBB\xBF[S]\nk=1\n\0[T]\nj=2\n"));
    ASSERT_TRUE(held.Block());
    CRWINIFILE ini;
    ASSERT_EQ(ini.OpenShared(held.Name()), 1);
    EXPECT_EQ(Value(ini, "S", "k"), "1");
    EXPECT_EQ(Value(ini, "T", "j"), "");
}

TEST(IniReaderBlock, SmallerForeignBlockIsNotReadPastItsEnd) {
    // Another program's section of the name, of 4096 bytes, whose Length claims a whole block.
    const std::string name = Unique("ini_reader_block_small");
    TUniqueHandle section(
        CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, name.c_str()));
    ASSERT_TRUE(section);
    TUniqueView view(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_TRUE(view);
    auto* block = view.As<TYPE_ZHIYEMEM>();
    block->Valid = 1;
    block->Length = ZHIYEMEM_TEXT_SIZE;
    std::memset(block->Text, 'x', 4096 - 8);
    CRWINIFILE ini;
    EXPECT_EQ(ini.OpenShared(name.c_str()), 0);
    EXPECT_EQ(Value(ini, "S", "k"), "<-1>");
}
