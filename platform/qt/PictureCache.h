#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

// Card pictures rendered once per device size and kept: painting a card then only copies
// pixels. Pictures are drawn as vectors at the exact size they are shown, so they stay sharp
// at any device pixel ratio. A picture may be asked for from any thread, so that one can be
// built ahead of need while the window thread goes on; each is rendered once.
class PictureCache {
public:
    // A picture of the image set (1 to 57) at a size in device pixels.
    struct Key {
        int index = 0;
        QSize devicePixels;
        bool operator==(const Key&) const = default;
    };

    // The picture with the given image-set index (1 to 57) at `devicePixels`; a null image for
    // any other index. Rendered now unless it is kept already.
    QImage picture(int index, QSize devicePixels);
    // Whether the picture is kept already, without rendering it.
    bool holds(int index, QSize devicePixels) const;
    // Lets go of every picture of another size: a game shows its cards at the few sizes its
    // card size takes on its table.
    void keepOnlySizes(const std::vector<QSize>& sizes);
    std::size_t count() const;

    static PictureCache& shared();

private:
    const QImage* kept(std::uint64_t key) const;

    // Guards the map.
    mutable std::mutex mapMutex_;
    // Held while a picture is rendered, so that two threads never render the same one.
    std::mutex renderMutex_;
    std::unordered_map<std::uint64_t, QImage> images_;
};
