#pragma once

#include "cards/Card.h"
#include "platform/Picture.h"
#include "platform/PictureSurface.h"
#include "platform/PixelGrid.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture surface that keeps, for a grid of points across the table (one in the middle of
// each cell), what was painted over it last: which picture or which fill colour, with the
// whole-number rectangle it covered, rounded as a card rounds its corners and taken out to the
// whole logical pixels it reaches, as the table's surface paints it. That is what a player sees
// of each card, coarsely; lines, frames and circles are not kept, nor anything between the
// points.
class CellSurface final : public PictureSurface {
public:
    struct Paint {
        enum Kind : std::uint8_t { Background, Image, Fill };
        Kind kind = Background;
        const ::Picture* picture = nullptr; // an image: the image set's own picture
        Colour colour = 0;                  // a fill
        std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        bool operator==(const Paint&) const = default;
    };
    // Where a card lay at a look.
    struct Place {
        const Card* card;
        Visibility visible;
        std::int32_t x1, y1, x2, y2;
        bool operator==(const Place&) const = default;
    };

    explicit CellSurface(float width = 9015, float height = 6015, int cell = 60)
        : width_(width), height_(height), cell_(cell), columns_(count(width, cell)),
          rows_(count(height, cell)), cells_(std::size_t(columns_ * rows_)), paints_(1) {}

    static constexpr Colour back = rgb(240, 240, 240);
    static constexpr Colour fore = rgb(1, 2, 3);

    float width() const override { return width_; }
    float height() const override { return height_; }
    Colour backColor() const override { return back; }
    Colour foreColor() const override { return fore; }

    void clear() override {
        cells_.assign(cells_.size(), 0);
        paints_.resize(1);
        painted_ = true;
    }
    void paintPicture(const ::Picture& p, float x, float y, float w, float h) override {
        paint(inPixels({Paint::Image, &p, 0, whole(x), whole(y), whole(double(x) + w - 1),
                        whole(double(y) + h - 1)}));
    }
    void fillRect(float x1, float y1, float x2, float y2, Colour c) override {
        if (c == back) {
            paint(inPixels(
                {Paint::Background, nullptr, 0, whole(x1), whole(y1), whole(x2), whole(y2)}));
            return;
        }
        paint(inPixels({Paint::Fill, nullptr, c, whole(x1), whole(y1), whole(x2), whole(y2)}));
    }
    void drawLine(float, float, float, float, Colour) override {}
    void drawFrame(float, float, float, float, Colour) override {}
    void drawCircle(float, float, float, Colour) override {}

    // Whenever no drag is in progress (or always, when asked), at every point of the grid
    // the picture painted last is that of the card a press there finds, or the background
    // where no card lies. A card's own picture is what its draw paints first.
    std::optional<std::string> pictureFault(const CardTracker& tracker,
                                            bool evenDuringDrag = false) {
        if (tracker.moveInProg() && !evenDuringDrag) return std::nullopt;
        const auto& cards = tracker.cards();
        auto& own = own_;
        own.assign(cards.size(), Paint{});
        probing_ = true;
        for (std::size_t k = 0; k < cards.size(); ++k) {
            probe_.reset();
            cards[k]->draw();
            if (probe_) own[k] = *probe_;
        }
        probing_ = false;
        // Nothing painted and no card changed since the last look: the picture still agrees.
        auto& bounds = bounds_;
        bounds.clear();
        for (const auto& card : cards)
            bounds.push_back(
                {card.get(), card->visible(), card->x1(), card->y1(), card->x2(), card->y2()});
        if (!painted_ && own == lastOwn_ && bounds == lastBounds_) return std::nullopt;

        // Which card a press finds at each point: the last in stacking order that covers it.
        found_.assign(cells_.size(), -1);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            const Card& card = *cards[k];
            if (!card.isShown()) continue;
            const PixelBounds pixels = pixelBoundsOf(card);
            forEachRun(found_,
                       {Paint::Image, nullptr, 0, pixels.x1, pixels.y1, pixels.x2, pixels.y2},
                       [&](auto from, auto to) { std::fill(from, to, int(k)); });
        }
        // Plain locals: the loop runs over every cell after every event.
        const std::uint32_t* const shown = cells_.data();
        const int* const found = found_.data();
        const std::size_t n = cells_.size();
        for (std::size_t at = 0; at < n; ++at) {
            // Runs of one paint over one card's cells need one look.
            if (at > 0 && shown[at] == shown[at - 1] && found[at] == found[at - 1]) continue;
            const int k = found[at];
            const Paint expected = k < 0 ? Paint{} : own[std::size_t(k)];
            const Paint& painted = paints_[shown[at]];
            if (painted == expected) continue;
            const int x = int(at % std::size_t(columns_)) * cell_ + cell_ / 2;
            const int y = int(at / std::size_t(columns_)) * cell_ + cell_ / 2;
            return "picture and table disagree at (" + std::to_string(x) + ", " +
                   std::to_string(y) + "): painted last there is " + describe(painted) +
                   ", a press finds " +
                   (k < 0 ? std::string("nothing")
                          : cards[std::size_t(k)]->getStr() + " (" + describe(expected) + ")");
        }
        painted_ = false;
        std::swap(lastOwn_, own_);
        std::swap(lastBounds_, bounds_);
        return std::nullopt;
    }

    // What the grid shows, to be shown again later: the explorer tries one event after
    // another from the same table.
    // What it remembers of the last look comes with it.
    struct Shown {
        std::vector<std::uint32_t> cells;
        std::vector<Paint> paints;
        bool painted;
        std::vector<Paint> lastOwn;
        std::vector<Place> lastBounds;
    };
    Shown shown() {
        forgetPaintsOutOfSight();
        return {cells_, paints_, painted_, lastOwn_, lastBounds_};
    }
    void show(const Shown& shown) {
        cells_ = shown.cells;
        paints_ = shown.paints;
        painted_ = shown.painted;
        lastOwn_ = shown.lastOwn;
        lastBounds_ = shown.lastBounds;
    }
    // A digest of what each point of the grid shows, for telling two pictures apart.
    std::uint64_t digest() const {
        std::uint64_t h = 0x9e3779b97f4a7c15u;
        auto mix = [&h](std::uint64_t v) {
            h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
            h *= 0xff51afd7ed558ccdu;
        };
        for (std::size_t at = 0; at < cells_.size(); ++at) {
            if (at > 0 && cells_[at] == cells_[at - 1]) continue;
            const Paint& p = paints_[cells_[at]];
            if (at > 0 && p == paints_[cells_[at - 1]]) continue;
            mix(at);
            mix(std::uint64_t(p.kind) << 56 ^ std::uint64_t(p.colour) ^
                std::uint64_t(reinterpret_cast<std::uintptr_t>(p.picture)) << 24);
            mix(std::uint64_t(std::uint32_t(p.x1)) << 32 | std::uint32_t(p.y1));
            mix(std::uint64_t(std::uint32_t(p.x2)) << 32 | std::uint32_t(p.y2));
        }
        return h;
    }

    static std::string describe(const Paint& p) {
        const std::string where = " at " + std::to_string(p.x1) + "," + std::to_string(p.y1) +
                                  ".." + std::to_string(p.x2) + "," + std::to_string(p.y2);
        switch (p.kind) {
        case Paint::Image:
            return "picture " + p.picture->key + where;
        case Paint::Fill:
            return "fill " + std::to_string(p.colour) + where;
        default:
            return "the background";
        }
    }

private:
    static int count(float extent, int cell) {
        // Cells whose middle point lies on the table.
        return (int(extent) - 1 - cell / 2) / cell + 1;
    }
    static std::int32_t whole(double twips) {
        return static_cast<std::int32_t>(std::nearbyint(twips)); // halves to the even one
    }
    // Out to the whole logical pixels the rectangle's corners reach.
    static Paint inPixels(Paint p) {
        const auto [x1, x2] = std::minmax(p.x1, p.x2);
        const auto [y1, y2] = std::minmax(p.y1, p.y2);
        p.x1 = PixelGrid::pixelStartOf(x1);
        p.y1 = PixelGrid::pixelStartOf(y1);
        p.x2 = PixelGrid::pixelEndOf(x2);
        p.y2 = PixelGrid::pixelEndOf(y2);
        return p;
    }

    // Each row's run of the cells whose point the rectangle covers, as a pair of iterators.
    template <typename Cells, typename Each>
    void forEachRun(Cells& cells, const Paint& p, Each each) const {
        auto first = [this](std::int32_t from) {
            return std::max(0, int(std::ceil(double(from - cell_ / 2) / cell_)));
        };
        auto last = [this](std::int32_t to, int n) {
            return std::min(n - 1, int(std::floor(double(to - cell_ / 2) / cell_)));
        };
        const int columns = columns_;
        const int left = first(std::min(p.x1, p.x2));
        const int right = last(std::max(p.x1, p.x2), columns);
        const int bottom = last(std::max(p.y1, p.y2), rows_);
        if (left > right) return;
        const auto begin = cells.begin();
        for (int row = first(std::min(p.y1, p.y2)); row <= bottom; ++row) {
            const auto start = begin + row * columns;
            each(start + left, start + right + 1);
        }
    }

    void paint(const Paint& p) {
        if (probing_) {
            if (!probe_ && p.kind != Paint::Background) probe_ = p;
            return;
        }
        std::uint32_t kept = 0;
        if (p.kind != Paint::Background) {
            if (paints_.size() > maxPaints) forgetPaintsOutOfSight();
            kept = std::uint32_t(paints_.size());
            paints_.push_back(p);
        }
        forEachRun(cells_, p, [&](auto from, auto to) { std::fill(from, to, kept); });
        painted_ = true;
    }

    // Keeps only the paints some cell still shows.
    void forgetPaintsOutOfSight() {
        std::vector<std::uint32_t> renumbered(paints_.size(), 0);
        std::vector<Paint> kept(1);
        for (auto& cell : cells_) {
            if (cell == 0) continue;
            if (renumbered[cell] == 0) {
                renumbered[cell] = std::uint32_t(kept.size());
                kept.push_back(paints_[cell]);
            }
            cell = renumbered[cell];
        }
        paints_ = std::move(kept);
    }

    float width_;
    float height_;
    int cell_;
    int columns_;
    int rows_;
    // Each cell names the paint it shows, 0 the background.
    std::vector<std::uint32_t> cells_;
    std::vector<Paint> paints_;
    static constexpr std::size_t maxPaints = 1 << 16;
    std::vector<int> found_;
    bool probing_ = false;
    std::optional<Paint> probe_;
    bool painted_ = true;
    // What each card paints first, and where the cards lie, now and at the last look.
    std::vector<Paint> own_, lastOwn_;
    std::vector<Place> bounds_, lastBounds_;
};
