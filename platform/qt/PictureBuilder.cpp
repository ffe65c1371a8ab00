/*
 * Asks the cache for wanted pictures on one background thread, front first, and runs a callback
 * once none are left. Each want() replaces whatever still waits, callback included. The mutex
 * guards that shared state but is released during the work, so want() need not wait for a picture.
 */
#include "platform/qt/PictureBuilder.h"

PictureBuilder::PictureBuilder(PictureCache& cache, Step step)
    : cache_(cache), step_(std::move(step)) {}

PictureBuilder::~PictureBuilder() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        wanted_.clear();
        then_ = nullptr;
    }
    // A step or callback already running learns of the end only through its token, and the join
    // below waits until it returns.
    ending_.request_stop();
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void PictureBuilder::want(std::vector<PictureCache::Key> pictures, Then then) {
    {
        const std::lock_guard lock(mutex_);
        wanted_.assign(pictures.begin(), pictures.end());
        then_ = std::move(then);
        if (!thread_.joinable() && (!wanted_.empty() || then_))
            thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void PictureBuilder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !wanted_.empty() || then_; });
        if (stopping_) return;
        if (wanted_.empty()) {
            const Then then = std::move(then_);
            // Moving from it need not empty it; cleared, it runs once, and a want() made meanwhile
            // can set another.
            then_ = nullptr;
            lock.unlock();
            then(ending_.get_token());
            lock.lock();
            continue;
        }
        const PictureCache::Key next = wanted_.front();
        wanted_.pop_front();
        lock.unlock();
        if (!cache_.holds(next.index, next.devicePixels)) {
            if (step_) step_(next, ending_.get_token());
            cache_.picture(next.index, next.devicePixels);
        }
        lock.lock();
    }
}
