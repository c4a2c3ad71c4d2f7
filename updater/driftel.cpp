// Driftel's tries (see driftel.h).
#include "driftel.h"

#include <exception>

#include "shared/exe_path.h"

namespace {

// One try in the own folder: the swap, when there is a downloaded program and the old one could
// be deleted (which fails while it still runs) or is not there at all, so that a rename that
// failed after its delete is made again by the next try. Failures of the rename, of the delete
// of the update notes and of the start are not examined.
void MakeTry(const std::string& folder, TDriftelPlatform& platform) {
    const std::string downloaded = folder + "Pellmark.exe.tmp";
    const std::string program = folder + "Pellmark.exe";
    if (!platform.IsFile(downloaded)) return;
    if (!platform.Delete(program) && !platform.IsAbsent(program)) return;
    platform.Rename(downloaded, program);
    platform.Delete(folder + "Readme.rtf");
    platform.Start(program);
}

void MakeTries(TDriftelPlatform& platform) {
    const std::string exePath = platform.OwnPath();
    // Without a folder in its own path Driftel would work on the root of the current drive; it
    // then touches nothing and only waits out its tries.
    const bool folderKnown = LastPathDelimiter(exePath) != std::string::npos;
    const std::string folder = FolderOfPath(exePath);
    for (int i = 0; i < kDriftelTries; ++i) {
        if (folderKnown) MakeTry(folder, platform);
        platform.Pause(kDriftelTryGapMs);
    }
}

} // namespace

int RunDriftel(TDriftelPlatform& platform) {
    try {
        MakeTries(platform);
    } catch (const std::exception& e) {
        platform.ShowException(e.what());
    } catch (...) {
        platform.ShowException("");
    }
    return 0;
}
