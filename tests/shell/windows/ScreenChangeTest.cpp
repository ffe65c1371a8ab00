// The table window moved between two screens of different device pixel ratios (run with
// two-screens.json): the table is painted afresh at the new ratio, as sharp as a table dealt
// there, not the old picture scaled.
#include "support/WindowTest.h"

#include "platform/qt/RetainedImage.h"
#include "support/DevicePixelTruth.h"
#include "support/FreshRepaint.h"

#include <QScreen>
#include <QWindow>

namespace {

class ScreenChangeTest : public TableWindowTest {
protected:
    // Shows the window on the screen and waits until the table has been painted there.
    void showOn(QScreen* screen) {
        QWidget& window = MainMod::tableWindow();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.windowHandle()->setScreen(screen);
        window.move(screen->geometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(table->devicePixelRatioF(), screen->devicePixelRatio());
        table->repaint();
    }
};

TEST_F(ScreenChangeTest, TheTableIsPaintedAfreshAtTheNewRatio) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with two-screens.json";
    ASSERT_NE(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio());
    setUp(CardSize::Normal, DeckType::Standard, false);
    DevicePixelTruth truth;
    for (QScreen* screen : {screens[0], screens[1], screens[0]}) {
        SCOPED_TRACE(screen->name().toStdString());
        showOn(screen);
        RetainedImage& surface = table->surface();
        EXPECT_EQ(surface.devicePixelRatio(), screen->devicePixelRatio());
        EXPECT_EQ(surface.image().width(),
                  qRound(table->contentsRect().width() * screen->devicePixelRatio()));
        // What the table keeps is what dealing the same cards at this ratio paints.
        EXPECT_EQ(FreshRepaint::fault(tracker(), surface), std::nullopt);
        EXPECT_EQ(truth.fault(tracker(), surface), std::nullopt);
    }
}

} // namespace
