// The folder and file name of a GBK path (see exe_path.h).
#include "exe_path.h"

#include "gbk.h"

size_t LastPathDelimiter(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (c == '\\')
            last = i;
        else if (IsGbkLeadByte(c) && i + 1 < path.size())
            ++i; // the second byte of a GBK character is never a delimiter
    }
    return last;
}

std::string FolderOfPath(const std::string& path) {
    const size_t slash = LastPathDelimiter(path);
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

std::string FileNameOfPath(const std::string& path) {
    const size_t slash = LastPathDelimiter(path);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
