#pragma once

#include "cards/Card.h"
#include "shell/game/GameState.h"
#include "shell/widgets/PictureBox.h"
#include "shell/windows/MainMod.h"
#include "shell/windows/frmSkellow.h"
#include "shell/windows/frmSkellowOptions.h"
#include "support/Hover.h"
#include "support/MessageRecorder.h"
#include "support/TablePixels.h"
#include "table/CardGeometry.h"
#include "table/CardTracker.h"

#include <QApplication>
#include <QLabel>
#include <QPoint>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Each test starts with no windows and no game, answers every message box at once, and
// counts the times the program would have ended instead of ending it.
class WindowTest : public testing::Test {
protected:
    WindowTest() {
        MainMod::setEventLoopStop([this] { ++programEnds; });
    }

    ~WindowTest() override {
        MainMod::resetGame();
        MainMod::unloadWindows();
        flushDeletes();
        MainMod::setEventLoopStop([] { QApplication::exit(0); });
    }

    // Windows let go inside their own handlers are destroyed once control is back in the
    // event loop; tests have none running.
    static void flushDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    template <typename Control = QWidget>
    static Control& control(QWidget& window, const char* name) {
        auto* found = window.findChild<Control*>(QString::fromLatin1(name));
        if (!found) throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }

    static void click(QWidget& widget) {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, widget.rect().center());
    }

    MessageRecorder messages;
    int programEnds = 0;
};

// Pointing at the table of the table window, in its logical pixels; cards lie in twips.
class TableWindowTest : public WindowTest {
protected:
    void setUp(CardSize size, DeckType deck, bool inPile, SortOrder order = SortOrder::Natural) {
        MainMod::startGame(size, 1, FaceDir::Up, deck, order, inPile);
        table = &MainMod::tableWindow().picTable();
    }

    CardTracker& tracker() const { return *MainMod::tableTracker; }

    static QPoint pixelOf(float x, float y) { return TablePixels::pixelOf(x, y); }
    std::optional<QPoint> visiblePixelOf(const Card& card) const {
        return TablePixels::visiblePixelOf(tracker(), card);
    }
    static QPoint centreOf(const Card& card) { return TablePixels::centreOf(card); }

    // Press, a few moves on the way, release: the pointer as a hand would drive it.
    void drag(QPoint from, QPoint to) const {
        QTest::mousePress(table, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 3; ++step)
            QTest::mouseMove(table, from + (to - from) * step / 3);
        QTest::mouseRelease(table, Qt::LeftButton, {}, to);
    }

    QString currentCardLabel() const {
        return control<QLabel>(MainMod::tableWindow(), "lblCurrentCard").text();
    }

    PictureBox* table = nullptr;
};

// What Play hands to the set-up, as codes.
struct StartArgs {
    int size, backStyle, faceDir, dckType, sortOrder;
    bool inPile;
    bool operator==(const StartArgs&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StartArgs& a) {
    return out << "{" << a.size << "," << a.backStyle << "," << a.faceDir << "," << a.dckType << ","
               << a.sortOrder << "," << a.inPile << "}";
}

// The options dialog shown, each Play recorded instead of starting a game.
class OptionsWindowTest : public WindowTest {
protected:
    OptionsWindowTest() {
        MainMod::Main();
        dialog().setStartGame([this](const GameChoices& c) {
            starts.push_back({code(c.size), c.backStyle, code(c.faceDir), code(c.dckType),
                              code(c.sortOrder), c.inPile});
        });
    }

    static frmSkellowOptions& dialog() { return MainMod::optionsWindow(); }

    std::vector<StartArgs> starts;
};
