#pragma once

#include "platform/PictureSurface.h"
#include "platform/qt/PictureCache.h"
#include "platform/qt/RetainedImage.h"
#include "shell/game/GameChoices.h"

#include <QSize>

#include <vector>

// Which card pictures a game's set-up will paint, found by a trial run of the set-up on a
// surface that only takes note, so that they can be built before the player asks to play.
namespace PictureForecast {

// A picture surface that paints nothing and notes each picture, once, at the size a surface of
// this logical size and ratio would render it.
class NotingSurface final : public PictureSurface {
public:
    NotingSurface(QSize logicalSize, qreal ratio) : logicalSize_(logicalSize), ratio_(ratio) {}

    float width() const override;
    float height() const override;
    Colour backColor() const override { return 0; }
    Colour foreColor() const override { return 0; }

    void clear() override {}
    void paintPicture(const Picture& picture, float x, float y, float width, float height) override;
    void drawLine(float, float, float, float, Colour) override {}
    void drawFrame(float, float, float, float, Colour) override {}
    void fillRect(float, float, float, float, Colour) override {}
    void drawCircle(float, float, float, Colour) override {}

    // In the order first painted.
    std::vector<PictureCache::Key> pictures;

private:
    QSize logicalSize_;
    qreal ratio_;
};

// The pictures, each once, at the device sizes that setting up a game with these choices
// paints them on a table surface of `tableSize` logical pixels at `ratio`, in the order they
// are first painted. A shuffled deck may put any of its cards anywhere: then each of its
// pictures comes at every size the layout paints. The trial touches neither the game state
// nor the random source.
std::vector<PictureCache::Key> picturesOfGame(QSize tableSize, qreal ratio,
                                              const GameChoices& choices);

// Gets the picture store ready for a game on `table`: lets go of every picture at a size this
// game's cards cannot take there, and renders those its set-up will paint, on several threads
// at once, so that the set-up finds them all.
void prepareTable(const RetainedImage& table, const GameChoices& choices);

} // namespace PictureForecast
