#pragma once

#include "cards/Card.h"
#include "cards/CardCodes.h"
#include "shell/widgets/PictureBox.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmSkellow.h"
#include "support/Player.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <QPoint>

#include <optional>

// Where on the table widget to point the mouse at a card, in logical pixels.
namespace TablePixels {

// Twips count from the inner corner of the table's frame.
inline QPoint origin() {
    return MainMod::tableWindow().picTable().contentsRect().topLeft();
}

// The pixel on which the twips point lies.
inline QPoint pixelOf(float x, float y) {
    return origin() + QPoint(int(x) / twipsPerPixel, int(y) / twipsPerPixel);
}

// A pixel of the card that no card above it covers: pressing there picks this card.
inline std::optional<QPoint> visiblePixelOf(const CardTracker& tracker, const Card& card) {
    for (int y = card.y1() / twipsPerPixel + 1; y * twipsPerPixel <= card.y2(); y += 2) {
        for (int x = card.x1() / twipsPerPixel + 1; x * twipsPerPixel <= card.x2(); x += 2) {
            if (!Player::coveredAbove(tracker, card, float(x * twipsPerPixel),
                                      float(y * twipsPerPixel)))
                return origin() + QPoint(x, y);
        }
    }
    return std::nullopt;
}

inline QPoint centreOf(const Card& card) {
    return pixelOf(float(card.x1() + card.x2()) / 2, float(card.y1() + card.y2()) / 2);
}

} // namespace TablePixels
