#pragma once

#include <QImage>
#include <QRgb>
#include <QSize>

#include <array>
#include <cstddef>
#include <unordered_map>

// Smooth shapes as they came out, kept to be stamped again. Stroking a smooth circle or a
// slanting line costs more than all the fills of a drag step, and the same shape over the same
// pixels at the same place within a pixel leaves the same pixels: a stamp is the block of pixels
// the first one left.
class Stamps {
public:
    enum class Shape { Circle, Line };
    struct Key {
        Shape shape;
        // Where the shape lies and its pen: a circle's centre within its block, radius and pen
        // width; a line's two ends on the image and pen width.
        std::array<double, 5> place;
        QSize block;
        QRgb colour;
        // What it was drawn over: one colour, or the stamp with this key when `underStamp` is
        // not 0.
        QRgb under;
        qint64 underStamp;
        bool operator==(const Key&) const = default;
    };

    // The stamp for the key, or nullptr.
    const QImage* find(const Key& key) const;
    // Keeps a stamp. Dealt rows repeat a few places within a pixel; a bound keeps long games in
    // check, starting afresh when it is reached.
    const QImage& keep(const Key& key, QImage stamp);
    void clear() { stamps_.clear(); }
    std::size_t size() const { return stamps_.size(); }

    static constexpr std::size_t bound = 256;

private:
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, QImage, Hash> stamps_;
};
