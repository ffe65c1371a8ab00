#pragma once

#include "cards/Card.h"
#include "shell/GameState.h"
#include "shell/MainMod.h"
#include "shell/PictureBox.h"
#include "shell/frmSkellow.h"
#include "support/MessageRecorder.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <QApplication>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// The real windows on the offscreen platform: every message box answered at once, the end of
// the program counted instead of stopping the test's event loop, and the windows gone after.
class WindowPlay : public testing::Test {
protected:
    WindowPlay() { MainMod::setEventLoopStop([this] { ++programEnds; }); }

    ~WindowPlay() override {
        MainMod::resetGame();
        MainMod::unloadWindows();
        flushDeletes();
        MainMod::setEventLoopStop([] { QApplication::exit(0); });
    }

    // Windows let go inside their own handlers go when control is back in an event loop.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static CardTracker& tracker() { return *MainMod::tableTracker; }
    static PictureBox& table() { return MainMod::tableWindow().picTable(); }

    // The table's pixel on which the twips point lies.
    static QPoint pixelOf(float x, float y) {
        return QPoint(int(x) / twipsPerPixel, int(y) / twipsPerPixel);
    }

    // A pixel of the card that no card above it covers.
    static std::optional<QPoint> visiblePixelOf(const Card& card) {
        const auto& cards = tracker().cards();
        std::size_t position = 0;
        while (position < cards.size() && cards[position].get() != &card) ++position;
        for (int y = card.y1() / twipsPerPixel + 1; y * twipsPerPixel <= card.y2(); y += 3) {
            for (int x = card.x1() / twipsPerPixel + 1; x * twipsPerPixel <= card.x2(); x += 3) {
                const float tx = float(x * twipsPerPixel), ty = float(y * twipsPerPixel);
                bool covered = false;
                for (std::size_t above = position + 1; above < cards.size() && !covered; ++above)
                    covered = pointOnCard(tx, ty, *cards[above]);
                if (!covered) return QPoint(x, y);
            }
        }
        return std::nullopt;
    }

    static QPoint centreOf(const Card& card) {
        return pixelOf(float(card.x1() + card.x2()) / 2, float(card.y1() + card.y2()) / 2);
    }

    MessageRecorder messages;
    int programEnds = 0;
};
