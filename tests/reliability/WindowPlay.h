#pragma once

#include "cards/Card.h"
#include "shell/game/GameState.h"
#include "shell/widgets/PictureBox.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmSkellow.h"
#include "support/MessageRecorder.h"
#include "support/TablePixels.h"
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
    WindowPlay() {
        MainMod::setEventLoopStop([this] { ++programEnds; });
    }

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

    static QPoint pixelOf(float x, float y) { return TablePixels::pixelOf(x, y); }
    static std::optional<QPoint> visiblePixelOf(const Card& card) {
        return TablePixels::visiblePixelOf(tracker(), card);
    }
    static QPoint centreOf(const Card& card) { return TablePixels::centreOf(card); }

    MessageRecorder messages;
    int programEnds = 0;
};
