// CRWINIFILE: the read-only INI reader over a mapped file or a class-data block. A file's text is
// read in place (no other process can write the file while the reader holds it); a block's text is
// copied at the open into memory of the reader's own, since any process may write a named block at
// any time. crwinifile.cpp holds the text logic (byte ranges only); crwinifile_index.cpp the index
// of section headers and key lines that each open builds, so that a lookup costs its section
// instead of the whole text; the opens and Close live in crwinifile_win32.cpp (file mappings) or
// crwinifile_native.cpp (stand-in for tests and fuzzing). Compiled twice: Pindle's build, and
// Pellmark's build with CRWINIFILE_PELLMARK defined, which changes a few signatures and rules.
#pragma once

#include <cstddef>
#include <cstdint>

struct TYPE_ZHIYEMEM;
struct TIniIndex;

// Access value of a read-only open, as the platform's GENERIC_READ.
constexpr uint32_t CRWINIFILE_GENERIC_READ = 0x80000000u;

class CRWINIFILE {
public:
    CRWINIFILE();
    ~CRWINIFILE();
    CRWINIFILE(const CRWINIFILE&) = delete;
    CRWINIFILE& operator=(const CRWINIFILE&) = delete;

#ifndef CRWINIFILE_PELLMARK
    // Maps the file read-only; 1 when open, 0 when not (missing or empty file ...).
    int32_t OpenFile(const char* path);
    // Opens the class-data block of that name; 1 when open, 0 when not (also when Valid is 0).
    int32_t OpenShared(const char* name);
#else
    // As above, with the access (CRWINIFILE_GENERIC_READ gives a read-only view), the block size
    // and the open flag given by the caller.
    int32_t OpenShared(const char* name, uint32_t access, uint32_t size, int32_t openFlag);
#endif
    // Releases the view, the mapping and the file; safe on a closed reader.
    void Close();

    // The value of key in section copied into out (size bytes); a NULL section lists the section
    // names, a NULL key the key names of section (each name NUL-terminated, then one more NUL).
    // n >= 0: bytes written before the final NUL; -1 not open; -2 misuse; -3 out cannot hold
    // the default value.
#ifndef CRWINIFILE_PELLMARK
    int32_t GetString(const char* section, const char* key, char* out, uint32_t size);
#else
    int32_t GetString(const char* section, const char* key, char* out, uint32_t size,
                      const char* defaultText);
#endif
    // The value as an integer in C notation, or def when there is none.
    int32_t GetInt(const char* section, const char* key, int32_t def);

    // The header line that a lookup in section would use now, the section search moved on as that
    // lookup moves it; null when the lookup would find no section (or the reader is not open or the
    // name is empty), and then nothing moves. A lookup of a key after it finds the same header.
    const char* SelectSection(const char* section);
    // Section searches start again from the text's start, as after the open.
    void RestartSections();

    // Drops the index of the open text: lookups then scan the lines from the remembered section,
    // with the same results. The plain scan is the reference that the indexed lookup is tested
    // against. The next open builds an index again.
    void DropIndex();

private:
    // Text logic: every operation works on a byte range [begin, end) and never reads outside it.
    static uint32_t NextLine(const char* line, const char* end, const char** next);
    static const char* FindSectionLine(const char* begin, const char* section, const char* end);
    static uint32_t ListSectionNames(const char* begin, const char* end, char* out, uint32_t size);
    static const char* FindKeyLine(const char* header, const char* end, const char* key);
    static uint32_t ListKeyNames(const char* header, const char* end, char* out, uint32_t size);
    static int32_t ReadValue(const char* line, const char* end, char* out, uint32_t size,
                             const char* defaultText);
    static int32_t ReadValue(const char* line, const char* end, int32_t def);
    static int32_t CopyDefaultValue(char* out, uint32_t size, const char* defaultText);
    static bool IsCommentChar(char c);
    static bool IsBlankChar(char c);
    static void TrimRange(const char** begin, const char** end);

    static bool NamesEqual(const char* text, const char* name, uint32_t n);
    // A hash equal for any two names that NamesEqual takes as equal (in both builds).
    static uint32_t NameHash(const char* name, uint32_t n);
    static bool KeyOfLine(const char* line, uint32_t length, const char** keyBegin, const char** keyEnd);
    static bool ValueOfLine(const char* line, const char* end, const char** valueBegin,
                            const char** valueEnd);
    static const char* FirstLineOfSection(const char* header, const char* end);
    static bool AppendName(char* out, uint32_t size, uint32_t* written, const char* begin, const char* end);
    static int32_t ConvertInt(const char* text);

    // Common start of every block open: closes and records the request; false when size leaves no
    // room for the block's header.
    bool StartBlockOpen(uint32_t access, uint32_t size, int32_t openFlag);
    // The platform part of OpenShared: opens size bytes of the named block.
    int32_t OpenBlock(const char* name, uint32_t access, uint32_t size);
    // A block's text length: its Length word read unsigned (a negative one counts as too long),
    // at most what size bytes hold after the header.
    static uint32_t BlockTextLength(const TYPE_ZHIYEMEM& block, uint32_t size);
    // Copies the text of the block (size bytes with its header) as it is now into m_pCopy and
    // finishes the open on the copy; false, with nothing kept, when there is no memory for it.
    bool FinishBlockOpen(const TYPE_ZHIYEMEM& block, uint32_t size);
    void ReleaseCopy();
    bool IsOpen() const {
        return m_pView != nullptr;
    }
    // Sets the text range after an open: cut at the first NUL, byte-order mark skipped.
    void FinishOpen(const char* text, uint32_t length);
    // Section search from the section found last, wrapping to the start; moves m_pLastSection.
    const char* FindSection(const char* section);
    // FindKeyLine for the header that FindSection gave.
    const char* FindKey(const char* header, const char* key);

    // The index (crwinifile_index.cpp): built by FinishOpen, dropped by Close. Without it (no
    // memory, or dropped) lookups scan the text.
    void BuildIndex();
    void RestartIndex(); // the index's part of RestartSections
    const char* FindSectionByIndex(const char* section);
    const char* FindKeyByIndex(const char* header, const char* key);
    void EnterKey(uint32_t k);
    const char* FoundKey(uint32_t k);
    bool HeaderNames(uint32_t i, const char* section, size_t n) const;
    int32_t GetStringWithDefault(const char* section, const char* key, char* out, uint32_t size,
                                 const char* defaultText);

    void* m_hFile;              // the open file; (void*)-1 when none
    void* m_hMapping;           // the file mapping or named block; null when closed
    void* m_pView;              // the mapped view; the reader is open exactly when this is set
    uint32_t m_dwLength;        // text length as opened (up to the first NUL)
    uint32_t m_dwMaxSize;       // size of the named block; 0 for a file
    uint32_t m_dwAccess;        // access requested by the open
    int32_t m_nOpenFlag;        // set by each open; not read
    const char* m_pBegin;       // first byte of the text (after a byte-order mark)
    const char* m_pEnd;         // one past the last byte of the text
    const char* m_pLastSection; // header line of the section found last
    TIniIndex* m_pIndex;        // headers and key lines of the text; null when none
    char* m_pCopy;              // the reader's own copy of the text, when it has one; else null
};
