#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <vector>

// Opaque rectangles painted on an image, held back and then done at once: each pixel by the
// last of them that covers it, and written only where it changes.
//
// Pieces come in groups: a piece and those after it that lie inside it, as a card's frame and
// mark lie on the card. Which group shows at a pixel is the last one whose first piece covers
// it; within the group, its own last piece there. What the last painting held is kept, with the
// parts of each group that showed, and the next painting is matched up with it, group by
// group, in order. A pixel that no group added or taken away covers still shows the group it
// showed, painted afresh if that group changed inside: only the pixels that added and taken
// groups cover are worked out again. A drag step paints every card on the table again, each
// over most of the one before and nearly all of them as they were; it costs what the card that
// moved uncovers and covers, and the parts of the cards it turns yellow or blue.
class HeldPainting {
public:
    // `whole` is the image's rectangle: a fill that covers it hides everything held before.
    // Every piece lies inside it. A drag step holds hundreds of pieces: holding one is inline.
    void holdFill(const QRect& device, QRgb colour, const QRect& whole) {
        if (device == whole) dropHeld();
        hold({device, {}, colour, -1, 0});
    }
    // The picture's pixels from `from` on.
    void holdPicture(const QRect& device, const QImage& picture, QPoint from) {
        pictures_.push_back(picture);
        hold({device, from, 0, int(pictures_.size()) - 1, picture.cacheKey()});
    }

    bool empty() const { return held_.empty(); }
    std::size_t size() const { return held_.size(); }

    // What lies under `device` once the held painting is done, when that is known whole: the
    // last held piece that reaches it, if a fill over all of it or a picture over just it, and
    // with none the image's pixels, if all one colour.
    struct Under {
        bool known = false;
        QRgb colour = 0;
        // The picture, valid until the painting is done, and its identity; else a colour.
        const QImage* picture = nullptr;
        qint64 key = 0;
    };
    Under under(const QRect& device, const QImage& image) const;

    // Paints what is held on the image, which shows what the last painting left unless
    // forget() was called since. Returns a few rectangles that hold every pixel it changed,
    // good until the next painting.
    const std::vector<QRect>& paint(QImage& image);
    // The image was painted by other means since the last painting: the next one works out
    // every pixel its pieces cover.
    void forget() { shownKnown_ = false; }

private:
    struct Piece {
        QRect device;
        QPoint from;
        QRgb colour = 0;
        // In pictures_, or -1 for a fill.
        int picture = -1;
        // The picture's identity, which outlives the painting, or 0 for a fill.
        qint64 key = 0;
        bool operator==(const Piece& other) const {
            return device == other.device && colour == other.colour && key == other.key &&
                   from == other.from;
        }
    };
    // Where a group's pieces, or its parts, lie in a list of them.
    struct Span {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // For each group held now, the shown group it repeats or paints afresh in the same place.
    struct Earlier {
        int group = -1;
        bool same = false;
    };

    void hold(const Piece& piece) {
        // A piece inside the first piece of the last group joins that group.
        if (!heldGroups_.empty() && inside(piece.device, held_[heldGroups_.back().first].device))
            ++heldGroups_.back().count;
        else
            heldGroups_.push_back({std::uint32_t(held_.size()), 1});
        held_.push_back(piece);
    }
    static bool inside(const QRect& inner, const QRect& outer) {
        return outer.left() <= inner.left() && inner.right() <= outer.right() &&
               outer.top() <= inner.top() && inner.bottom() <= outer.bottom();
    }
    // Whatever a fill of the whole image covers is gone.
    void dropHeld();
    // Matches the groups held now with those shown, in order, into earlier_; gives the
    // rectangles of those added and taken away.
    void pairUp(std::vector<QRect>& moved);
    bool sameGroup(std::size_t shown, std::size_t now) const;
    // Writes the group's pixels inside `part`, which its first piece covers; whether any
    // changed.
    bool paintGroup(QImage& image, std::size_t group, const QRect& part);
    // Works out afresh every pixel of the fresh areas, and the parts each group shows there.
    void paintFresh(QImage& image);
    // Elsewhere each group shows what it showed, painted afresh where it changed inside.
    void paintShown(QImage& image);
    bool write(QImage& image, const Piece& piece, const QRect& part) const;

    std::vector<Piece> held_;
    std::vector<Span> heldGroups_;
    std::vector<QImage> pictures_;
    // What the last painting held, and the parts of each of its groups that showed.
    std::vector<Piece> shown_;
    std::vector<Span> shownGroups_;
    std::vector<Span> shownSpans_;
    std::vector<QRect> shownParts_;
    bool shownKnown_ = false;
    // Working lists, kept between paintings so that a painting allocates nothing once warm.
    std::vector<Earlier> earlier_;
    std::vector<QRect> moved_, fresh_, open_, covered_, parts_, rest_, left_, scratch_;
    QRect freshBounds_;
    // Whether this painting writes without looking at what the pixels hold.
    bool writeBlind_ = false;
    std::vector<Span> freshSpans_, spans_;
    std::vector<QRect> freshParts_, partsOf_, changed_;
};
