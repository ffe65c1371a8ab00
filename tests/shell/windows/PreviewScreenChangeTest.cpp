// The options dialog moved between two screens of different device pixel ratios (run with
// two-screens.json): each preview is drawn afresh at the new ratio, not the old picture scaled.
#include "support/WindowTest.h"

#include "platform/qt/RetainedImage.h"

#include <QScreen>
#include <QWindow>

namespace {

// The preview's card alone on a surface of the preview's size, colours and ratio, where the
// dialog centres it.
QImage drawnAlone(PictureBox& box, CardSize size, FaceDir faceDir) {
    RetainedImage alone(box.size(), box.surface().devicePixelRatio(),
                        box.palette().color(QPalette::Window),
                        box.palette().color(QPalette::WindowText));
    Card card;
    card.setAttributes(&alone, size, faceDir, Visibility::Single, 1);
    card.setRankAndSuit(rank::ace, suit::spade);
    card.setPosition((alone.width() - float(card.x2() - card.x1() + 1)) / 2,
                     (alone.height() - float(card.y2() - card.y1() + 1)) / 2);
    card.draw();
    return alone.image().copy();
}

TEST_F(OptionsWindowTest, ThePreviewsAreDrawnAfreshAtTheNewRatio) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run with two-screens.json";
    ASSERT_NE(screens[0]->devicePixelRatio(), screens[1]->devicePixelRatio());
    auto& size = control<PictureBox>(dialog(), "pctCardSize");
    auto& back = control<PictureBox>(dialog(), "pctBackDesign");
    click(control(dialog(), "optCardMedium"));
    dialog().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog()));
    for (QScreen* screen : {screens[1], screens[0], screens[1]}) {
        SCOPED_TRACE(screen->name().toStdString());
        dialog().windowHandle()->setScreen(screen);
        dialog().move(screen->geometry().topLeft() + QPoint(40, 40));
        QTRY_COMPARE(size.devicePixelRatioF(), screen->devicePixelRatio());
        size.repaint();
        back.repaint();
        EXPECT_EQ(size.surface().devicePixelRatio(), screen->devicePixelRatio());
        EXPECT_EQ(back.surface().devicePixelRatio(), screen->devicePixelRatio());
        EXPECT_EQ(size.surface().image(), drawnAlone(size, CardSize::Medium, FaceDir::Up));
        EXPECT_EQ(back.surface().image(), drawnAlone(back, CardSize::Normal, FaceDir::Down));
    }
}

} // namespace
