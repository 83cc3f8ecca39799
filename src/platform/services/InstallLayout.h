#pragma once
#include <string>

// Where an installed program keeps its read-only files: <prefix>/bin/<program>
// beside <prefix>/share/<program>/, found from the running executable, so an
// installed copy works from any working folder and any prefix.
struct InstallLayout {
    // The folder of the running executable ("" when the system does not say).
    static std::string ExecutableDir();
    // <executable>/../share/<program> when that folder exists, else "".
    static std::string InstalledDataDir(const std::string& program);
};
