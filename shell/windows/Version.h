#pragma once

#include <string>

// The program's version, as the About box and --version show it: plain decimal numbers,
// without the leading zeros of a version resource. The numbers come from the build.
inline std::string versionNumber() {
    return std::to_string(SKELLOW_VERSION_MAJOR) + "." + std::to_string(SKELLOW_VERSION_MINOR) +
           "." + std::to_string(SKELLOW_VERSION_PATCH);
}
