// TRichEdit over RichEdit20A from riched20.dll, which stays loaded for the process; the file is
// streamed in with EM_STREAMIN.
#include "rich_edit.h"

#include <richedit.h>

#include "shared/win32_handle.h"

namespace {

void LoadRichEditLibrary() {
    // Never freed: a rich edit window that outlives the destruction of globals (a window left to
    // the end of the process) still needs its window procedure.
    static const HMODULE library = LoadLibraryA("riched20.dll");
    (void)library;
}

DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got) {
    DWORD read = 0;
    if (!ReadFile(reinterpret_cast<HANDLE>(cookie), buffer, static_cast<DWORD>(size), &read, nullptr))
        return 1;
    *got = static_cast<LONG>(read);
    return 0;
}

} // namespace

TRichEdit::TRichEdit(TWinControl* parent, int id, int left, int top, int width, int height) {
    LoadRichEditLibrary();
    CreateControl(parent, {RICHEDIT_CLASSA,
                           WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                               ES_WANTRETURN | ES_NOHIDESEL,
                           WS_EX_CLIENTEDGE, id, "", left, top, width, height});
}

bool TRichEdit::LoadFromFile(const std::string& path) {
    TUniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    EDITSTREAM stream = {};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(file.Get());
    stream.pfnCallback = ReadFromFile;
    SendMessageA(Handle(), EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    return stream.dwError == 0;
}

std::string TRichEdit::PlainText() const {
    return Text();
}
