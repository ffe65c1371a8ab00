#include "shell/windows/FontConfigReader.h"

#include <dlfcn.h>

FontConfigReader::FontConfigReader() {
    // The font library is loaded with Qt's; looked up by name, so that building needs no
    // headers of its own. It may be asked from several threads at once.
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!fontconfig) return;
    const auto init = reinterpret_cast<int (*)()>(dlsym(fontconfig, "FcInit"));
    if (init) thread_ = std::thread(init);
    dlclose(fontconfig);
}

FontConfigReader::~FontConfigReader() {
    if (thread_.joinable()) thread_.join();
}
