#pragma once

#include "cards/CardCodes.h"
#include "platform/Colour.h"

#include <cstdint>
#include <memory>
#include <string>

class CardPack;
class PictureSurface;
struct Picture;

// One playing card: its identity, how it is shown, where it lies on its surface, and, for a
// pile card, the pack it stands for. The card covers the closed rectangle from (X, Y) to
// (X + width - 1, Y + height - 1) of its surface.
class Card {
public:
    // Whole-number corners, rounded to the nearest, halves to the even one.
    std::int32_t x1() const;
    std::int32_t y1() const;
    std::int32_t x2() const;
    std::int32_t y2() const;

    Visibility visible() const { return visible_; }
    // Shown on its surface, as a single card or a pile: only such a card is painted, outlined
    // and erased, and only such a card can a press find.
    bool isShown() const { return visible_ == Visibility::Single || visible_ == Visibility::Pile; }
    bool joker() const { return joker_; }
    CardSize size() const { return size_; }
    std::int32_t backStyle() const { return backStyle_; }
    FaceDir faceDir() const { return faceDir_; }
    std::int32_t rank() const { return rank_; }
    std::int32_t suit() const { return suit_; }
    // Only changes the code; nothing is repainted.
    void setVisibility(Visibility visible) { visible_ = visible; }
    const std::shared_ptr<CardPack>& pack() const { return pack_; }
    void setPack(std::shared_ptr<CardPack> pck) { pack_ = std::move(pck); }

    void setRankAndSuit(std::int32_t rank, std::int32_t suit);
    // Leaves rank and suit as they were; the joker flag overrides them everywhere.
    void setAsJoker();
    // `picture` is not owned: the surface outlives the cards painted on it.
    void setAttributes(PictureSurface* picture, CardSize size, FaceDir faceDir,
                       Visibility visibility, std::int32_t backStyle);
    // Places the card so that the point lies on the part of it the alignment names.
    void setPosition(float x, float y, Align xAlign = Align::Near, Align yAlign = Align::Near);
    // Face up becomes face down; any other direction becomes face up.
    void flip();

    std::string getRankStr() const;
    std::string getSuitStr() const;
    std::string getStr() const;

    void draw();
    void drawOutline(Colour col, bool partial);
    void undraw();

private:
    // A pile card is named and drawn after its pack's top card. Defined with the packs, in
    // packs/PileCard.cpp: they read the pack, which this folder knows only by its name.
    std::string pileName() const;
    void drawPile();

    PictureSurface* picture_ = nullptr;
    float X_ = 0;
    float Y_ = 0;
    std::int16_t width_ = 0;
    std::int16_t height_ = 0;
    CardSize size_ = CardSize::Small;
    FaceDir faceDir_ = FaceDir::Down;
    Visibility visible_ = Visibility::Hidden;
    std::int32_t rank_ = 0;
    std::int32_t suit_ = 0;
    bool joker_ = false;
    std::shared_ptr<const Picture> faceImage_;
    std::shared_ptr<const Picture> backImage_;
    std::int32_t backStyle_ = 0;
    std::shared_ptr<CardPack> pack_;
};
