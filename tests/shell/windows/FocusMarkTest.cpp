// The keyboard pointer's mark at the device pixel ratio this process runs at: painted over the
// kept picture, never into it, and gone without a trace when it moves or the focus leaves.
#include "support/WindowTest.h"

#include <QMouseEvent>
#include <QPushButton>

namespace {

class FocusMarkTest : public TableWindowTest {
protected:
    void SetUp() override {
        setUp(CardSize::Normal, DeckType::Standard, false);
        frmSkellow& window = MainMod::tableWindow();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // A compositor with no keyboard (weston, headless) makes no window active, and a
        // window that is not active has no focus to mark.
        if (!window.isActiveWindow()) GTEST_SKIP() << "no window is active on this platform";
        ASSERT_TRUE(table->hasFocus());
        ratio = table->devicePixelRatioF();
    }

    QImage kept() const { return table->surface().image().convertToFormat(QImage::Format_RGB32); }
    QImage shown() const {
        QCoreApplication::processEvents();
        // The surface's pixels, inside the table's frame.
        return table->grab(table->contentsRect()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The device pixels where the screen differs from the kept picture.
    QRegion differences() const {
        const QImage a = shown(), b = kept();
        QRegion out;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) out += QRect(x, y, 1, 1);
        return out;
    }
    // The device pixels the mark may cover: the marked part and five logical pixels round it.
    QRect ringBounds() const {
        const QRect logical = table->focusMark().boundingRect().adjusted(-5, -5, 5, 5);
        return QRect(
            QPoint(int(logical.left() * ratio), int(logical.top() * ratio)),
            QPoint(int((logical.right() + 1) * ratio), int((logical.bottom() + 1) * ratio)));
    }
    // A pixel in the middle of the ring's band, left of the marked part.
    QColor bandLeftOfMark() const {
        const QRect mark = table->focusMark().boundingRect();
        return shown().pixelColor(int((mark.left() - 2.5) * ratio),
                                  int((mark.center().y() + 0.5) * ratio));
    }

    qreal ratio = 1;
};

TEST_F(FocusMarkTest, TheMarkLiesOverTheKeptPictureAndLeavesNoTrace) {
    const QImage dealt = kept();
    const QColor highlight = table->palette().color(QPalette::Highlight);
    // The first card's strip in the first row, 150 twips wide: the ten pixels that show it.
    EXPECT_EQ(table->focusMark().boundingRect(), QRect(QPoint(86, 66), QPoint(95, 132)));
    EXPECT_EQ(bandLeftOfMark(), highlight);
    QRegion seen = differences();
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_TRUE(ringBounds().contains(seen.boundingRect())) << "only the ring differs";

    // Step on: the old ring is gone, the new one lies round the next strip.
    const QRect before = ringBounds();
    QTest::keyClick(table, Qt::Key_Right);
    EXPECT_EQ(table->focusMark().boundingRect(), QRect(QPoint(96, 66), QPoint(105, 132)));
    EXPECT_EQ(bandLeftOfMark(), highlight);
    seen = differences();
    EXPECT_TRUE(ringBounds().contains(seen.boundingRect()));
    EXPECT_FALSE(before.united(ringBounds()) == ringBounds()) << "the ring moved";
    QTest::keyClick(table, Qt::Key_End);
    EXPECT_TRUE(ringBounds().intersected(before).isEmpty());
    EXPECT_TRUE((differences() & before).isEmpty()) << "the first ring left a trace";

    // Choosing paints nothing into the kept picture.
    EXPECT_TRUE(kept() == dealt);

    // Focus elsewhere: the screen is the kept picture again, pixel for pixel.
    control<QPushButton>(MainMod::tableWindow(), "cmdExit").setFocus();
    EXPECT_TRUE(differences().isEmpty());
    table->setFocus();
    EXPECT_EQ(bandLeftOfMark(), highlight) << "back with the focus";

    // A mouse move over the first card hides it until the next key.
    QMouseEvent hover(QEvent::MouseMove, QPointF(90, 100), table->mapToGlobal(QPointF(90, 100)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table, &hover);
    EXPECT_TRUE(differences().isEmpty());
    // Back by Tab from the last button, it shows where the mouse left the pointer.
    control<QPushButton>(MainMod::tableWindow(), "cmdAbout").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(table->hasFocus());
    EXPECT_EQ(table->focusMark().boundingRect(), QRect(QPoint(86, 66), QPoint(95, 132)));
    EXPECT_EQ(bandLeftOfMark(), highlight);
}

TEST_F(FocusMarkTest, ACarriedCardIsMarkedWholeAndDroppedWithoutATrace) {
    QTest::keyClick(table, Qt::Key_End);
    QTest::keyClick(table, Qt::Key_Space);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(table, Qt::Key_Down);
    const Card& ace = *tracker().cards().back();
    ASSERT_TRUE(tracker().moveInProg());
    EXPECT_EQ(table->focusMark().boundingRect(),
              QRect(QPoint(ace.x1() / 15, ace.y1() / 15), QPoint(ace.x2() / 15, ace.y2() / 15)));
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_TRUE(ringBounds().contains(differences().boundingRect()));
    control<QPushButton>(MainMod::tableWindow(), "cmdExit").setFocus();
    EXPECT_TRUE(differences().isEmpty());
}

} // namespace
