// The file update (see file_update.h).
#include "file_update.h"

#include <vector>

#include "file_list.h"
#include "update_codes.h"
#include "update_texts.h"

namespace {

class TFileUpdate {
public:
    explicit TFileUpdate(TFileUpdateContext& context) : m_c(context), m_buffer(PIECE_SIZE) {}

    int Run(bool& bSelfUpdate) {
        bSelfUpdate = false;
        std::vector<std::string> lines;
        if (!ReceiveList(lines)) return FILES_FAILED;
        std::vector<std::string> names;
        for (const auto& line : lines) names.push_back(FileListName(line));
        names.push_back(m_c.ExeName + ".tmp");
        m_tempPath = m_c.AppDir + ChooseTempFileName(names);

        bool downloaded = false;
        for (const auto& line : lines) {
            TYPE_FILEITEM item;
            if (!ParseFileItem(line, item)) return FILES_FAILED;
            // Names that Windows resolves to another file, the settings and the waiting name of
            // a new main program are refused before anything is asked for them.
            if (!IsPlainFileName(item.Name) || IsGuardedFileName(item.Name, m_c.ExeName)) {
                Show(TEXT_CREATE_FILE_FAILED, item.Name);
                return FILES_FAILED;
            }
            const std::string path = m_c.AppDir + item.Name;
            if (!FileDiffers(m_c.Files.GetLocalFileSize(path), m_c.Files.GetFileWriteTime(path), item))
                continue;
            downloaded = true;
            // Byte for byte, letter case included: another spelling is an ordinary file.
            const bool self = item.Name == m_c.ExeName;
            if (self) bSelfUpdate = true;
            // The new main program is code whatever its name ends in.
            const bool program = self || IsProgramFile(item.Name);
            if (!Download(item, self ? item.Name + ".tmp" : item.Name, program)) return FILES_FAILED;
        }
        return downloaded ? FILES_UPDATED : FILES_UNCHANGED;
    }

private:
    bool ReceiveList(std::vector<std::string>& lines) {
        TYPE_REPLY reply{};
        if (Exchange(m_c.Connection, "FileList.txt", reply) != 0 || !AcceptFileListReply(reply)) return false;
        if (m_c.Connection.RecvAll(m_buffer.data(), reply.Value) != 0) return false;
        lines = SplitFileList(m_buffer.data(), static_cast<size_t>(reply.Value));
        return true;
    }

    // Temporary file, request, pieces, check, replace, time. False after a failure, with the
    // temporary file gone and the local file as it was.
    bool Download(const TYPE_FILEITEM& item, const std::string& target, bool program) {
        Show(TEXT_UPDATING_FILE, item.Name);
        std::unique_ptr<TWriteFile> temp = m_c.Files.CreateWriteFile(m_tempPath);
        if (!temp) {
            Show(TEXT_CREATE_FILE_FAILED, item.Name);
            return false;
        }
        TYPE_REPLY reply{};
        if (Exchange(m_c.Connection, item.Name, reply) != 0 || !AcceptListedFileReply(reply, item.Size))
            return Discard(temp);
        const int32_t count = reply.Value / PIECE_SIZE;
        const int32_t rest = reply.Value % PIECE_SIZE;
        for (int32_t piece = 0; piece <= count; ++piece) {
            const int32_t n = piece < count ? PIECE_SIZE : rest;
            if (m_c.Connection.RecvAll(m_buffer.data(), n) != 0) {
                Show(TEXT_RECEIVE_FILE_FAILED, item.Name);
                return Discard(temp);
            }
            if (!temp->Write(m_buffer.data(), static_cast<uint32_t>(n))) return Discard(temp);
        }
        temp->Close();
        temp.reset();
        if (program && !m_c.Files.VerifyProgramFile(m_tempPath)) return Discard(temp);
        const std::string targetPath = m_c.AppDir + target;
        if (!m_c.Files.MoveReplacing(m_tempPath, targetPath)) {
            Show(TEXT_CREATE_FILE_FAILED, item.Name);
            return Discard(temp);
        }
        m_c.Files.SetFileWriteTime(targetPath, item.Time); // the new file keeps its own time otherwise
        return true;
    }

    // Closes and deletes the temporary file; false, for the caller to return.
    bool Discard(std::unique_ptr<TWriteFile>& temp) {
        if (temp) temp->Close();
        temp.reset();
        m_c.Files.RemoveFile(m_tempPath);
        return false;
    }

    void Show(const char* text, const std::string& name) {
        if (m_c.Status) m_c.Status->SetStatusText(text + name);
    }

    TFileUpdateContext& m_c;
    std::vector<char> m_buffer; // the list, then each piece of a file
    std::string m_tempPath;
};

} // namespace

int RunFileUpdate(TFileUpdateContext& context, bool& bSelfUpdate) {
    return TFileUpdate(context).Run(bSelfUpdate);
}
