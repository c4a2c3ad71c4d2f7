// The settings object's file operations on the build host (POSIX), for the native tests.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "file_system.h"

namespace {

// Carries the settings object's file steps over POSIX calls through one stateless object shared by
// the whole process. Each method turns a call's outcome into the enum or a bool at once.
// IsMissingError sorts errno for ReadAll: a missing folder, or a plain file where the path needs a
// folder, counts as no file.
bool IsMissingError(int error) {
    return error == ENOENT || error == ENOTDIR;
}

class TNativeFileSystem final : public TFileSystem {
public:
    TFileRead ReadAll(const std::string& path, std::string& bytes) override {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            return IsMissingError(errno) ? TFileRead::Missing : TFileRead::Failed;
        // fopen can open a folder for reading and let only fread fail, which would come out as
        // Failed.
        if (S_ISDIR(info.st_mode)) return TFileRead::Missing;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) return IsMissingError(errno) ? TFileRead::Missing : TFileRead::Failed;
        bytes.clear();
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) bytes.append(buffer, got);
        // fread gives 0 both at the end and on an error; only ferror tells them apart, and it
        // needs the file still open.
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        return failed ? TFileRead::Failed : TFileRead::Read;
    }

    bool WriteAll(const std::string& path, const std::string& bytes) override {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return false;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        // fsync sees only what has left the C buffer, so fflush comes first.
        ok = std::fflush(file) == 0 && ok;
        ok = fsync(fileno(file)) == 0 && ok;
        return std::fclose(file) == 0 && ok;
    }

    bool MoveReplacing(const std::string& from, const std::string& to) override {
        return std::rename(from.c_str(), to.c_str()) == 0;
    }

    // unlink, not std::remove: a folder of that name is never removed.
    void Remove(const std::string& path) override { unlink(path.c_str()); }
};

} // namespace

TFileSystem& GetPlatformFileSystem() {
    static TNativeFileSystem files;
    return files;
}
