#pragma once

#include "cards/Card.h"
#include "cards/CardCodes.h"
#include "platform/qt/RetainedImage.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <QImage>

#include <optional>
#include <string>

// The picture of the table against its cards. Painting the cards afresh, bottom first, puts at
// every pixel the card highest in the stacking order there, the card a press finds; so when
// the kept image is that repaint, pixel for pixel, the player sees the table the game holds.
namespace FreshRepaint {

// Whenever no drag is in progress (or always, when asked): a description of the first pixel
// where the kept image is not the fresh repaint, if any. The repaint is made on the surface
// itself: where the two agree it changes nothing.
inline std::optional<std::string> fault(const CardTracker& tracker, RetainedImage& surface,
                                        bool evenDuringDrag = false) {
    if (tracker.moveInProg() && !evenDuringDrag) return std::nullopt;
    const QImage kept = surface.image().copy();
    surface.clear();
    for (const auto& card : tracker.cards())
        card->draw();
    const QImage& fresh = surface.image();
    if (fresh == kept) return std::nullopt;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            if (kept.pixel(x, y) == fresh.pixel(x, y)) continue;
            const QPoint logical(int(x / surface.devicePixelRatio()),
                                 int(y / surface.devicePixelRatio()));
            const float tx = float(logical.x() * twipsPerPixel);
            const float ty = float(logical.y() * twipsPerPixel);
            std::string found = "nothing";
            for (const auto& card : tracker.cards())
                if (card->isShown() && pointOnCard(tx, ty, *card)) found = card->getStr();
            return "the kept image is not a fresh repaint at pixel (" +
                   std::to_string(logical.x()) + ", " + std::to_string(logical.y()) + "): kept " +
                   QColor(kept.pixel(x, y)).name().toStdString() + ", repainted " +
                   QColor(fresh.pixel(x, y)).name().toStdString() + "; a press there finds " +
                   found;
        }
    }
    return "the kept image is not a fresh repaint: its size or format differs";
}

} // namespace FreshRepaint
