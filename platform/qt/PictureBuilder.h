#pragma once

#include "platform/qt/PictureCache.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

// Builds card pictures into a cache on a thread of its own, ahead of need, so that the window
// thread finds them kept when it comes to paint them. The thread starts with the first wish;
// ending the builder drops what it has not begun and waits for the picture in hand.
class PictureBuilder {
public:
    // Called on the builder's thread with each picture it is about to build, with the token
    // that ending the builder stops: a test holds the thread there to see, step by step, what
    // it builds and what an ending drops.
    using Step = std::function<void(const PictureCache::Key& next, std::stop_token ending)>;

    explicit PictureBuilder(PictureCache& cache = PictureCache::shared(), Step step = {});
    ~PictureBuilder();
    PictureBuilder(const PictureBuilder&) = delete;
    PictureBuilder& operator=(const PictureBuilder&) = delete;

    // What is done on the builder's thread once the pictures are built, with the token that
    // ending the builder stops.
    using Then = std::function<void(std::stop_token ending)>;

    // The pictures to build, in this order, then `then`; replaces whatever was wished for
    // before and is not begun. Those the cache holds already are passed over.
    void want(std::vector<PictureCache::Key> pictures, Then then = {});

private:
    void run();

    PictureCache& cache_;
    Step step_;
    std::stop_source ending_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PictureCache::Key> wanted_;
    Then then_;
    bool stopping_ = false;
    std::thread thread_;
};
