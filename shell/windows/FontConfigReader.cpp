#include "shell/windows/FontConfigReader.h"

#include <dlfcn.h>
#include <pthread.h>
#include <sched.h>

namespace {

// A new thread often starts on its parent's CPU; busy with the window, that CPU would leave an
// idle-priority thread waiting.
void moveOffThisCpu(pthread_t thread) {
    const int here = sched_getcpu();
    cpu_set_t cpus;
    if (here < 0 || sched_getaffinity(0, sizeof cpus, &cpus) != 0) return;
    if (!CPU_ISSET(here, &cpus) || CPU_COUNT(&cpus) < 2) return;
    CPU_CLR(here, &cpus);
    pthread_setaffinity_np(thread, sizeof cpus, &cpus);
}

} // namespace

FontConfigReader::FontConfigReader() {
    // The font library is loaded with Qt's; looked up by name, so that building needs no
    // headers of its own. It may be asked from several threads at once.
    void* fontconfig = dlopen("libfontconfig.so.1", RTLD_LAZY | RTLD_NOLOAD);
    if (!fontconfig) return;
    const auto init = reinterpret_cast<int (*)()>(dlsym(fontconfig, "FcInit"));
    dlclose(fontconfig);
    if (!init) return;
    std::packaged_task<void()> read([init] { init(); });
    read_ = read.get_future();
    thread_ = std::thread(std::move(read));
    const sched_param idle{};
    pthread_setschedparam(thread_.native_handle(), SCHED_IDLE, &idle);
    moveOffThisCpu(thread_.native_handle());
}

FontConfigReader::~FontConfigReader() {
    if (thread_.joinable()) thread_.join();
}

void FontConfigReader::awaitFor(std::chrono::milliseconds most) const {
    if (read_.valid()) read_.wait_for(most);
}
