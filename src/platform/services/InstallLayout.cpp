/*
 * Reads the /proc/self/exe link to find the running binary, then looks for its data beside the bin
 * folder: /opt/x/bin leads to /opt/x/share plus the program name. Failed lookups give an empty
 * string.
 */
#include "platform/services/InstallLayout.h"
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string InstallLayout::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    return exe.parent_path().string();
}

std::string InstallLayout::InstalledDataDir(const std::string& program) {
    std::string bin = ExecutableDir();
    if (bin.empty()) return "";
    std::error_code ec;
    fs::path share = fs::path(bin).parent_path() / "share" / program;
    if (!fs::is_directory(share, ec)) return "";
    return fs::weakly_canonical(share, ec).string();
}
