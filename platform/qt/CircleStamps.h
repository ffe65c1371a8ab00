#pragma once

#include <QImage>
#include <QRgb>

#include <cstddef>
#include <unordered_map>

// Circles as they came out, kept to be stamped again. Stroking a smooth circle costs more than
// all the fills of a drag step, and the same circle over one colour at the same place within a
// pixel leaves the same pixels: a stamp is the block of pixels the first one left.
class CircleStamps {
public:
    struct Key {
        // Where the centre lies within its device pixel.
        double fractionX;
        double fractionY;
        double radius;
        double penWidth;
        QRgb colour;
        // The one colour the circle was drawn over.
        QRgb under;
        bool operator==(const Key&) const = default;
    };

    // The stamp for the key, or nullptr.
    const QImage* find(const Key& key) const;
    // Keeps a stamp. Dealt rows repeat a few places within a pixel; a bound keeps long games in
    // check, starting afresh when it is reached.
    void keep(const Key& key, QImage stamp);
    void clear() { stamps_.clear(); }
    std::size_t size() const { return stamps_.size(); }

    static constexpr std::size_t bound = 256;

private:
    struct Hash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, QImage, Hash> stamps_;
};
