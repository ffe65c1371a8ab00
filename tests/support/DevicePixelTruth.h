#pragma once

#include "cards/Card.h"
#include "platform/PixelGrid.h"
#include "platform/qt/RetainedImage.h"
#include "support/FreshRepaint.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The picture of the table against its cards at every device pixel of the kept image: the card
// painted last at a pixel is the card a press on that pixel finds, and where no card is painted
// a press finds none. Which card painted a pixel is read off the surface itself: each card is
// drawn alone over two different colours, and the pixels that come out the same are its own.
// A press on a device pixel is taken at the twips the table's surface reports for it.
class DevicePixelTruth {
public:
    // Whenever no drag is in progress (or always, when asked): the first device pixel where the
    // two disagree, or where the kept image is not the cards painted afresh, if any. The look
    // paints on the surface and leaves it painted afresh, which changes nothing when it passes.
    std::optional<std::string> fault(const CardTracker& tracker, RetainedImage& surface,
                                     bool evenDuringDrag = false) {
        if (tracker.moveInProg() && !evenDuringDrag) return std::nullopt;
        if (auto misdrawn = FreshRepaint::fault(tracker, surface, true)) return misdrawn;
        // Nothing painted and no card moved since the last look: the picture still agrees.
        const auto& cards = tracker.cards();
        places_.clear();
        for (const auto& card : cards)
            places_.push_back(
                {card.get(), card->isShown(), card->x1(), card->y1(), card->x2(), card->y2()});
        if (places_ == lastPlaces_ && surface.image() == lastImage_) return std::nullopt;

        paintedBy(tracker, surface);
        const int height = surface.image().height();
        found_.assign(painted_.size(), -1);
        for (std::size_t k = 0; k < cards.size(); ++k)
            noteFound(*cards[k], int(k), surface.devicePixelRatio(), height);

        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width_; ++x) {
                const std::size_t at = std::size_t(y) * std::size_t(width_) + std::size_t(x);
                if (painted_[at] == found_[at]) continue;
                const qreal ratio = surface.devicePixelRatio();
                return "at device pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "), twips (" + std::to_string(int(PixelGrid::twipsAt(x, ratio))) + ", " +
                       std::to_string(int(PixelGrid::twipsAt(y, ratio))) + ") at ratio " +
                       std::to_string(ratio) + ": painted last there is " +
                       nameOf(tracker, painted_[at]) + ", a press finds " +
                       nameOf(tracker, found_[at]);
            }
        }
        lastImage_ = surface.image().copy();
        std::swap(lastPlaces_, places_);
        return std::nullopt;
    }

    // Which card, by its place in the stacking order, painted each device pixel of the kept
    // image last, row by row; -1 where none did. The surface is left painted afresh.
    const std::vector<int>& paintedBy(const CardTracker& tracker, RetainedImage& surface) {
        const auto& cards = tracker.cards();
        width_ = surface.image().width();
        painted_.assign(std::size_t(width_) * std::size_t(surface.image().height()), -1);
        for (std::size_t k = 0; k < cards.size(); ++k)
            notePainted(*cards[k], int(k), surface);
        surface.clear();
        for (const auto& card : cards)
            card->draw();
        return painted_;
    }

private:
    struct Place {
        const Card* card;
        bool shown;
        std::int32_t x1, y1, x2, y2;
        bool operator==(const Place&) const = default;
    };

    static constexpr Colour probeA = rgb(1, 254, 3);
    static constexpr Colour probeB = rgb(254, 1, 252);
    // How far round a card's corners its own paint is looked for.
    static constexpr int reach = 3 * twipsPerPixel;

    // The pixels the card's own draw paints, whatever lies under it.
    void notePainted(Card& card, int k, RetainedImage& surface) {
        const float x1 = float(std::min(card.x1(), card.x2()) - reach);
        const float y1 = float(std::min(card.y1(), card.y2()) - reach);
        const float x2 = float(std::max(card.x1(), card.x2()) + reach);
        const float y2 = float(std::max(card.y1(), card.y2()) + reach);
        const QRect area =
            DeviceGeometry::pictureRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, surface.logicalSize(),
                                        surface.devicePixelRatio())
                .intersected(surface.image().rect());
        if (area.isEmpty()) return;
        surface.fillRect(x1, y1, x2, y2, probeA);
        card.draw();
        overA_ = surface.image().copy(area);
        surface.fillRect(x1, y1, x2, y2, probeB);
        card.draw();
        const QImage& overB = surface.image();
        for (int y = 0; y < area.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(overA_.constScanLine(y));
            const auto* b =
                reinterpret_cast<const QRgb*>(overB.constScanLine(area.top() + y)) + area.left();
            int* row = painted_.data() + std::size_t(area.top() + y) * std::size_t(width_) +
                       std::size_t(area.left());
            for (int x = 0; x < area.width(); ++x)
                if (a[x] == b[x]) row[x] = k;
        }
    }

    // The pixels where a press finds the card, unless a card above it is found there.
    void noteFound(const Card& card, int k, qreal ratio, int height) {
        if (!card.isShown()) return;
        // Along each axis, on the line through the card's corner.
        auto hits = [&](int pixels, bool across) {
            int first = -1, last = -2;
            for (int d = 0; d < pixels; ++d) {
                const float t = PixelGrid::twipsAt(d, ratio);
                const bool on = across ? pointOnCard(t, float(card.y1()), card)
                                       : pointOnCard(float(card.x1()), t, card);
                if (!on) continue;
                if (first < 0) first = d;
                last = d;
            }
            return std::pair(first, last);
        };
        const auto [left, right] = hits(width_, true);
        const auto [top, bottom] = hits(height, false);
        for (int y = top; y >= 0 && y <= bottom; ++y)
            for (int x = left; x >= 0 && x <= right; ++x)
                found_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = k;
    }

    static std::string nameOf(const CardTracker& tracker, int k) {
        if (k < 0) return "the table";
        const Card& card = *tracker.cards()[std::size_t(k)];
        return card.getStr() + " at " + std::to_string(card.x1()) + "," +
               std::to_string(card.y1()) + ".." + std::to_string(card.x2()) + "," +
               std::to_string(card.y2());
    }

    int width_ = 0;
    std::vector<int> painted_, found_;
    QImage overA_;
    std::vector<Place> places_, lastPlaces_;
    QImage lastImage_;
};
