/*
 * Checks a store of small images looked up by a composite key. A kept image is found again only
 * under an equal key, and adding one to a full store empties it first, so a caller must expect a
 * miss for anything kept earlier.
 */
#include "platform/qt/Stamps.h"

#include <gtest/gtest.h>

namespace {

Stamps::Key circleAt(double fraction) {
    return {Stamps::Shape::Circle, {fraction, 0.25, 20.0, 2.0, 0},
            QSize(47, 47),         qRgb(255, 0, 0),
            qRgb(255, 255, 0),     0};
}

QImage stamp(QRgb colour) {
    QImage image(QSize(4, 4), QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(StampsTest, AStampIsFoundByItsWholeKeyOnly) {
    Stamps stamps;
    const Stamps::Key key = circleAt(0.5);
    EXPECT_EQ(stamps.find(key), nullptr);
    stamps.keep(key, stamp(qRgb(1, 2, 3)));
    ASSERT_NE(stamps.find(key), nullptr);
    EXPECT_EQ(stamps.find(key)->pixel(0, 0), qRgb(1, 2, 3));
    // Each part of the key tells shapes apart.
    const std::vector<std::pair<const char*, void (*)(Stamps::Key&)>> changes{
        {"shape", [](Stamps::Key& k) { k.shape = Stamps::Shape::Line; }},
        {"place", [](Stamps::Key& k) { k.place[1] = 0.5; }},
        {"pen", [](Stamps::Key& k) { k.place[3] = 1; }},
        {"block", [](Stamps::Key& k) { k.block = QSize(47, 46); }},
        {"colour", [](Stamps::Key& k) { k.colour = qRgb(0, 0, 0); }},
        {"under", [](Stamps::Key& k) { k.under = qRgb(0, 0, 255); }},
        {"under a stamp", [](Stamps::Key& k) { k.underStamp = 42; }},
    };
    // Each round changes a fresh copy, so a miss is due to that one part alone.
    for (const auto& [what, change] : changes) {
        Stamps::Key other = key;
        change(other);
        EXPECT_EQ(stamps.find(other), nullptr) << what;
    }
}

TEST(StampsTest, KeepingPastTheBoundStartsAfresh) {
    Stamps stamps;
    // Dividing by 1024 is exact in binary, so no two keys coincide and the store really fills up.
    for (std::size_t i = 0; i < Stamps::bound; ++i)
        stamps.keep(circleAt(double(i) / 1024), stamp(qRgb(0, 0, 0)));
    EXPECT_EQ(stamps.size(), Stamps::bound);
    // 0.99 * 1024 is 1013.76, not a whole number, so this key equals none of those kept above and
    // counts as a new entry.
    stamps.keep(circleAt(0.99), stamp(qRgb(9, 9, 9)));
    EXPECT_EQ(stamps.size(), 1u);
    EXPECT_NE(stamps.find(circleAt(0.99)), nullptr);
    EXPECT_EQ(stamps.find(circleAt(0)), nullptr);
}

} // namespace
