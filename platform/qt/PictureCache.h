#pragma once

#include <QImage>
#include <QSize>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Card pictures rendered once per device size and kept: painting a card then only copies
// pixels. Pictures are drawn as vectors at the exact size they are shown, so they stay sharp
// at any device pixel ratio. A picture may be asked for from any thread, and several threads
// may render different pictures at once; each is rendered once.
class PictureCache {
public:
    // A picture of the image set (1 to 57) at a size in device pixels.
    struct Key {
        int index = 0;
        QSize devicePixels;
        bool operator==(const Key&) const = default;
    };

    // The picture with the given image-set index (1 to 57) at `devicePixels`; a null image for
    // any other index. Rendered now unless it is kept already, or waited for while another
    // thread renders it.
    QImage picture(int index, QSize devicePixels);
    // Whether the picture is kept already, without rendering it.
    bool holds(int index, QSize devicePixels) const;
    // Renders those of the pictures not kept yet, on this thread and up to `helpers` others at
    // once, and returns when all of them are kept.
    void renderAll(const std::vector<Key>& pictures, int helpers);
    // Lets go of every picture of another size: a game shows its cards at the few sizes its
    // card size takes on its table.
    void keepOnlySizes(const std::vector<QSize>& sizes);
    std::size_t count() const;
    // Keeps a picture drawn when the program was built, unless one is kept already.
    void keepBuilt(int index, const QImage& image);

    static PictureCache& shared();

private:
    mutable std::mutex mutex_;
    // Told whenever a picture has been rendered.
    std::condition_variable rendered_;
    std::unordered_map<std::uint64_t, QImage> images_;
    // The pictures some thread is rendering now.
    std::unordered_set<std::uint64_t> rendering_;
};
