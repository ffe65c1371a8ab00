#include "platform/qt/HeldPainting.h"

#include "platform/qt/Pixels.h"

#include <algorithm>

namespace {

// QRect's own tests are not inlined; these run for every group against every area.
bool meet(const QRect& a, const QRect& b) {
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}
bool within(const QRect& inner, const QRect& outer) {
    return outer.left() <= inner.left() && inner.right() <= outer.right() &&
           outer.top() <= inner.top() && inner.bottom() <= outer.bottom();
}
QRect common(const QRect& a, const QRect& b) {
    return QRect(QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
                 QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom())));
}
QRect bounds(const QRect& a, const QRect& b) {
    if (a.isEmpty()) return b;
    return QRect(QPoint(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                 QPoint(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

// The parts of `piece` outside `cover`, added to `out`: at most four rectangles.
void addUncovered(const QRect& piece, const QRect& cover, std::vector<QRect>& out) {
    if (!meet(piece, cover)) {
        out.push_back(piece);
        return;
    }
    const QRect both = common(piece, cover);
    if (both.top() > piece.top())
        out.emplace_back(piece.left(), piece.top(), piece.width(), both.top() - piece.top());
    if (both.bottom() < piece.bottom())
        out.emplace_back(piece.left(), both.bottom() + 1, piece.width(),
                         piece.bottom() - both.bottom());
    if (both.left() > piece.left())
        out.emplace_back(piece.left(), both.top(), both.left() - piece.left(), both.height());
    if (both.right() < piece.right())
        out.emplace_back(both.right() + 1, both.top(), piece.right() - both.right(), both.height());
}

// Takes away from `parts` whatever `cover` covers.
void subtract(std::vector<QRect>& parts, const QRect& cover, std::vector<QRect>& scratch) {
    scratch.clear();
    for (const QRect& part : parts)
        addUncovered(part, cover, scratch);
    parts.swap(scratch);
}

// Adds `piece` to what is covered, keeping the list short: rectangles it holds are dropped, and
// it joins one it makes a rectangle with, as the cards of a row do.
void cover(std::vector<QRect>& covered, const QRect& piece) {
    QRect grown = piece;
    std::erase_if(covered, [&](const QRect& c) {
        if (within(c, grown)) return true;
        const bool rows = c.top() == grown.top() && c.bottom() == grown.bottom() &&
                          c.left() <= grown.right() + 1 && grown.left() <= c.right() + 1;
        const bool columns = c.left() == grown.left() && c.right() == grown.right() &&
                             c.top() <= grown.bottom() + 1 && grown.top() <= c.bottom() + 1;
        if (!rows && !columns) return false;
        grown = bounds(grown, c);
        return true;
    });
    covered.push_back(grown);
}

// Rectangles that together cover the pixels of `areas`, none overlapping another, into
// `parts`. Past a few dozen, their bounds instead, and false: a table repainted whole has every
// group among them.
bool disjoint(const std::vector<QRect>& areas, std::vector<QRect>& parts, std::vector<QRect>& fresh,
              std::vector<QRect>& scratch) {
    constexpr std::size_t most = 64;
    parts.clear();
    for (const QRect& area : areas) {
        if (std::any_of(parts.begin(), parts.end(),
                        [&](const QRect& p) { return within(area, p); }))
            continue;
        fresh.assign(1, area);
        for (const QRect& part : parts) {
            if (!meet(part, area)) continue;
            subtract(fresh, part, scratch);
            if (fresh.empty()) break;
        }
        parts.insert(parts.end(), fresh.begin(), fresh.end());
        if (parts.size() > most) {
            QRect all;
            for (const QRect& a : areas)
                all = bounds(all, a);
            parts.assign(1, all);
            return false;
        }
    }
    return true;
}

// Gathers what changed into a few rectangles for the owner to show, each the bounds of parts
// that lie close together.
void gather(std::vector<QRect>& boxes, const QRect& part) {
    constexpr int near = 8;
    constexpr std::size_t most = 8;
    for (QRect& box : boxes)
        if (meet(box.adjusted(-near, -near, near, near), part)) {
            box = bounds(box, part);
            return;
        }
    if (boxes.size() < most) {
        boxes.push_back(part);
        return;
    }
    // The one it grows least.
    auto growth = [&](const QRect& box) {
        const QRect both = bounds(box, part);
        return qint64(both.width()) * both.height() - qint64(box.width()) * box.height();
    };
    auto best = std::min_element(boxes.begin(), boxes.end(), [&](const QRect& a, const QRect& b) {
        return growth(a) < growth(b);
    });
    *best = bounds(*best, part);
}

// How far apart, in groups, two paintings may fall out of step and still be matched up again.
constexpr std::size_t lookAhead = 8;

} // namespace

void HeldPainting::dropHeld() {
    held_.clear();
    heldGroups_.clear();
    pictures_.clear();
}

HeldPainting::Under HeldPainting::under(const QRect& device, const QImage& image) const {
    for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
        if (!meet(it->device, device)) continue;
        if (it->picture < 0) {
            if (!within(device, it->device)) return {};
            return {true, it->colour, nullptr, 0};
        }
        const QImage& picture = pictures_[std::size_t(it->picture)];
        if (it->device != device || it->from != QPoint(0, 0) || picture.size() != device.size())
            return {};
        return {true, 0, &picture, it->key};
    }
    QRgb colour = 0;
    if (!Pixels::uniform(image, device, colour)) return {};
    return {true, colour, nullptr, 0};
}

bool HeldPainting::sameGroup(std::size_t shown, std::size_t now) const {
    const Span a = shownGroups_[shown], b = heldGroups_[now];
    return a.count == b.count &&
           std::equal(shown_.begin() + a.first, shown_.begin() + a.first + a.count,
                      held_.begin() + b.first);
}

void HeldPainting::pairUp(std::vector<QRect>& moved) {
    // Any pairs in the same order will do: between two paired groups lie the same groups, or
    // groups added and taken away, so wherever none of those lies a pixel shows the same group
    // as before. A pair missed only costs pixels worked out again.
    std::vector<Earlier>& earlier = earlier_;
    moved.clear();
    const std::size_t before = shownGroups_.size(), now = heldGroups_.size();
    auto headShown = [&](std::size_t g) { return shown_[shownGroups_[g].first].device; };
    auto headHeld = [&](std::size_t g) { return held_[heldGroups_[g].first].device; };
    std::size_t i = 0, j = 0;
    while (i < before && j < now) {
        if (sameGroup(i, j)) {
            earlier[j++] = {int(i++), true};
            continue;
        }
        // The nearest place where the two agree again: groups added here, or taken away.
        std::size_t added = 0, taken = 0;
        for (std::size_t k = 1; k <= lookAhead && !added && !taken; ++k) {
            if (j + k < now && sameGroup(i, j + k))
                added = k;
            else if (i + k < before && sameGroup(i + k, j))
                taken = k;
        }
        if (added) {
            for (; added > 0; --added)
                moved.push_back(headHeld(j++));
        } else if (taken) {
            for (; taken > 0; --taken)
                moved.push_back(headShown(i++));
        } else if (headShown(i) == headHeld(j)) {
            // The same place, painted otherwise.
            earlier[j++] = {int(i++), false};
        } else {
            moved.push_back(headShown(i++));
            moved.push_back(headHeld(j++));
        }
    }
    for (; i < before; ++i)
        moved.push_back(headShown(i));
    for (; j < now; ++j)
        moved.push_back(headHeld(j));
}

bool HeldPainting::write(QImage& image, const Piece& piece, const QRect& part) const {
    const QRect source = part.translated(piece.from - piece.device.topLeft());
    const QImage* picture = piece.picture < 0 ? nullptr : &pictures_[std::size_t(piece.picture)];
    if (writeBlind_) {
        if (picture)
            Pixels::copy(image, part.topLeft(), *picture, source);
        else
            Pixels::fill(image, part, piece.colour);
        return true;
    }
    if (picture) return Pixels::copyWhereChanged(image, part.topLeft(), *picture, source);
    return Pixels::fillWhereChanged(image, part, piece.colour);
}

bool HeldPainting::paintGroup(QImage& image, std::size_t group, const QRect& part) {
    const Span span = heldGroups_[group];
    if (span.count == 1) return write(image, held_[span.first], part);
    // Its last piece first, down to its first, which covers what is left.
    left_.assign(1, part);
    bool changed = false;
    for (std::size_t k = span.first + span.count; k-- > span.first && !left_.empty();) {
        const QRect& device = held_[k].device;
        if (!meet(part, device)) continue;
        for (const QRect& r : left_)
            if (meet(r, device)) changed = write(image, held_[k], common(r, device)) || changed;
        subtract(left_, device, scratch_);
    }
    return changed;
}

const std::vector<QRect>& HeldPainting::paint(QImage& image) {
    changed_.clear();
    if (held_.empty()) return changed_;
    const std::size_t groups = heldGroups_.size();
    earlier_.assign(groups, {});
    // Where a few groups were added or taken away the pixels they cover mostly change, and
    // are written without a look; where everything is worked out afresh, only those that
    // change are written, so that only they are shown again.
    writeBlind_ = false;
    if (shownKnown_) {
        pairUp(moved_);
        writeBlind_ = disjoint(moved_, fresh_, parts_, scratch_);
    } else {
        QRect all;
        for (const Span& group : heldGroups_)
            all = bounds(all, held_[group.first].device);
        fresh_.assign(1, all);
    }
    freshBounds_ = QRect();
    for (const QRect& area : fresh_)
        freshBounds_ = bounds(freshBounds_, area);
    paintFresh(image);
    paintShown(image);
    shown_.swap(held_);
    shownGroups_.swap(heldGroups_);
    shownSpans_.swap(spans_);
    shownParts_.swap(partsOf_);
    held_.clear();
    heldGroups_.clear();
    pictures_.clear();
    shownKnown_ = true;
    return changed_;
}

void HeldPainting::paintFresh(QImage& image) {
    // Last painted first: each pixel takes the last group that covers it, and no other. An
    // area is done once a group covers all of it. The groups a table holds overlap in few ways,
    // so plain lists of rectangles beat regions.
    const std::size_t groups = heldGroups_.size();
    freshSpans_.assign(groups, {});
    freshParts_.clear();
    covered_.clear();
    open_ = fresh_;
    QRect openBounds = freshBounds_;
    for (std::size_t g = groups; g-- > 0 && !open_.empty();) {
        const QRect device = held_[heldGroups_[g].first].device;
        if (!meet(device, openBounds)) continue;
        parts_.clear();
        bool closed = false;
        for (const QRect& area : open_)
            if (meet(area, device)) {
                parts_.push_back(common(area, device));
                closed = closed || within(area, device);
            }
        if (parts_.empty()) continue;
        // The latest covers first: they are the likeliest to hide the group.
        for (auto c = covered_.rbegin(); c != covered_.rend() && !parts_.empty(); ++c)
            if (meet(*c, device)) subtract(parts_, *c, scratch_);
        cover(covered_, device);
        freshSpans_[g] = {std::uint32_t(freshParts_.size()), std::uint32_t(parts_.size())};
        for (const QRect& part : parts_) {
            freshParts_.push_back(part);
            if (paintGroup(image, g, part)) gather(changed_, part);
        }
        if (closed) {
            std::erase_if(open_, [&](const QRect& area) { return within(area, device); });
            openBounds = QRect();
            for (const QRect& area : open_)
                openBounds = bounds(openBounds, area);
        }
    }
}

void HeldPainting::paintShown(QImage& image) {
    const std::size_t groups = heldGroups_.size();
    spans_.assign(groups, {});
    partsOf_.clear();
    partsOf_.reserve(shownParts_.size() + freshParts_.size());
    for (std::size_t g = 0; g < groups; ++g) {
        const std::uint32_t first = std::uint32_t(partsOf_.size());
        if (earlier_[g].group >= 0) {
            const Span was = shownSpans_[std::size_t(earlier_[g].group)];
            for (std::uint32_t k = was.first; k < was.first + was.count; ++k) {
                const QRect& shownPart = shownParts_[k];
                rest_.assign(1, shownPart);
                if (meet(shownPart, freshBounds_))
                    for (const QRect& area : fresh_) {
                        if (!meet(area, shownPart)) continue;
                        subtract(rest_, area, scratch_);
                        if (rest_.empty()) break;
                    }
                for (const QRect& part : rest_) {
                    partsOf_.push_back(part);
                    if (!earlier_[g].same && paintGroup(image, g, part)) gather(changed_, part);
                }
            }
        }
        const Span now = freshSpans_[g];
        partsOf_.insert(partsOf_.end(), freshParts_.begin() + now.first,
                        freshParts_.begin() + now.first + now.count);
        spans_[g] = {first, std::uint32_t(partsOf_.size()) - first};
    }
}
