/*
 * Holds a card's position as floats and rounds it to whole corners only when it is painted or
 * asked for. Setting the attributes supplies the surface, size and back image, so it has to
 * precede positioning, which uses the size to align. Painting goes straight to the surface, and
 * moving or flipping a card repaints nothing by itself.
 */
#include "cards/Card.h"

#include "cards/CardConstants.h"
#include "cards/CardImages.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "platform/PictureSurface.h"

#include <cmath>
#include <limits>

namespace {

// Nearest whole number, halves to the even one. Saturates rather than overflow, so that no
// position, however far off the table, turns into undefined behaviour.
std::int32_t roundHalfEven(double value) {
    // NaN passes both range checks below, and casting it to an integer would be undefined.
    if (std::isnan(value)) return 0;
    // Halves go to even under the default rounding mode: 10.5 gives 10 and 11.5 gives 12.
    const double rounded = std::nearbyint(value);
    if (rounded <= std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    if (rounded >= std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

} // namespace

std::int32_t Card::x1() const {
    return roundHalfEven(X_);
}
std::int32_t Card::y1() const {
    return roundHalfEven(Y_);
}
std::int32_t Card::x2() const {
    // Each corner is rounded separately, so the span can vary by one. With a width of 100, X_ =
    // 10.5 gives corners 10 and 110, but 11.5 gives 12 and 110.
    return roundHalfEven(double(X_) + width_ - 1);
}
std::int32_t Card::y2() const {
    return roundHalfEven(double(Y_) + height_ - 1);
}

void Card::setRankAndSuit(std::int32_t rank, std::int32_t suit) {
    rank_ = rank;
    suit_ = suit;
    joker_ = false;
    // The key joins the names without spaces, unlike the text getStr builds. The joker flag is
    // cleared so that a former joker shows its new identity.
    faceImage_ = CardImages::find(getRankStr() + getSuitStr() + "s");
}

void Card::setAsJoker() {
    joker_ = true;
    faceImage_ = CardImages::find("Joker");
}

void Card::setAttributes(PictureSurface* picture, CardSize size, FaceDir faceDir,
                         Visibility visibility, std::int32_t backStyle) {
    picture_ = picture;
    size_ = size;
    faceDir_ = faceDir;
    visible_ = visibility;
    backStyle_ = backStyle;
    if (const CardDimensions* dimensions = dimensionsOf(size)) {
        width_ = dimensions->width, height_ = dimensions->height;
    } else {
        // The card keeps its old dimensions and the bad code; the back is still looked up.
        showMessage("Invalid card size!");
    }
    backImage_ = CardImages::find("CardBack" + std::to_string(backStyle));
}

void Card::setPosition(float x, float y, Align xAlign, Align yAlign) {
    // With an extent of 101 and a point of 500, Near starts the card at 500, Centre at 449.5 and
    // the remaining case at 400, which puts its last unit, 400 + 101 - 1, on the point.
    auto place = [](double point, Align align, double extent) {
        switch (align) {
        case Align::Near:
            return point;
        case Align::Centre:
            return point - extent / 2;
        default:
            return point - extent + 1;
        }
    };
    X_ = static_cast<float>(place(x, xAlign, width_));
    Y_ = static_cast<float>(place(y, yAlign, height_));
}

void Card::flip() {
    faceDir_ = faceDir_ == FaceDir::Up ? FaceDir::Down : FaceDir::Up;
}

std::string Card::getRankStr() const {
    return CardConstants::rankName(rank_);
}
std::string Card::getSuitStr() const {
    return CardConstants::suitName(suit_);
}

std::string Card::getStr() const {
    // Tested before the joker flag, so a pile card takes its name from the pack whatever its own
    // identity.
    if (visible_ == Visibility::Pile) return pileName();
    if (joker_) return "Joker";
    return getRankStr() + " of " + getSuitStr() + "s";
}

void Card::draw() {
    if (!picture_) return;
    if (visible_ == Visibility::Pile) {
        drawPile();
        return;
    }
    // Nobody draws a hidden card; drawing it as a single card is harmless.
    const auto& image = faceDir_ != FaceDir::Down ? faceImage_ : backImage_;
    const float left = float(x1()), top = float(y1()), right = float(x2()), bottom = float(y2());
    // The corners are inclusive, so the extent needs the added one. Without an image the frame is
    // still drawn.
    if (image) picture_->paintPicture(*image, left, top, right - left + 1, bottom - top + 1);
    picture_->drawFrame(left, top, right, bottom, picture_->foreColor());
}

void Card::drawOutline(Colour col, bool partial) {
    if (!isShown() || !picture_) return;
    const float left = float(x1()), top = float(y1()), right = float(x2()), bottom = float(y2());
    picture_->fillRect(left, top, right, bottom, col);
    if (partial) {
        picture_->drawFrame(left, top, right, bottom, colours::black);
        // The centre comes from the unrounded position, so it can lie a fraction off the middle of
        // the rounded frame.
        picture_->drawCircle(X_ + width_ / 2.0f, Y_ + height_ / 2.0f, 100, colours::red);
    }
}

void Card::undraw() {
    if (!isShown() || !picture_) return;
    // Fills with the background colour and restores nothing that lay beneath, so overlapped cards
    // have to be drawn again.
    picture_->fillRect(float(x1()), float(y1()), float(x2()), float(y2()), picture_->backColor());
}
