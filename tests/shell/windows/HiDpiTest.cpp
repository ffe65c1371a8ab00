// The windows at the scale factor this process was started with (QT_SCALE_FACTOR): the table
// keeps one pixel per device pixel, cards are drawn at the device size rather than scaled up,
// and their edges stay one device pixel wide.
#include "support/WindowTest.h"

#include "art/CardArt.h"
#include "platform/PixelGrid.h"
#include "platform/qt/RetainedImage.h"
#include "shell/windows/frmAbout.h"
#include "support/DevicePixelTruth.h"

#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

qreal expectedRatio() {
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// The device pixels a card's picture covers: each twip lies in logical pixel floor(t / 15).
QRect deviceRectOf(const Card& card, qreal ratio) {
    auto device = [ratio](std::int32_t twips, int after) {
        return int(std::lround((std::floor(twips / double(twipsPerPixel)) + after) * ratio));
    };
    const int left = device(card.x1(), 0), top = device(card.y1(), 0);
    return QRect(left, top, device(card.x2(), 1) - left, device(card.y2(), 1) - top);
}

class HiDpiTest : public TableWindowTest {
protected:
    void SetUp() override {
        setUp(CardSize::Normal, DeckType::Standard, false);
        ratio = table->devicePixelRatioF();
        ASSERT_DOUBLE_EQ(ratio, expectedRatio()) << "the scale factor did not reach the table";
    }

    // The last single card dealt, on top of the spread: nothing covers it.
    const Card& topCard() const {
        const auto& cards = tracker().cards();
        for (auto it = cards.rbegin(); it != cards.rend(); ++it)
            if ((*it)->visible() == Visibility::Single) return **it;
        throw std::runtime_error("no card was dealt");
    }

    qreal ratio = 1;
};

TEST_F(HiDpiTest, TheTableKeepsOnePixelPerDevicePixel) {
    const QImage& kept = table->surface().image();
    const QRect inside = table->contentsRect();
    EXPECT_EQ(kept.width(), qRound(inside.width() * ratio));
    EXPECT_EQ(kept.height(), qRound(inside.height() * ratio));
    // What the window shows is the kept image itself, not a scaled copy of it.
    QWidget& window = MainMod::tableWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The keyboard's focus mark is the one thing shown over it (FocusMarkTest looks at that).
    control(window, "cmdExit").setFocus();
    QCoreApplication::processEvents();
    const QImage shown = table->grab(inside).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), kept.size());
    EXPECT_TRUE(shown == kept.convertToFormat(QImage::Format_RGB32));
}

// Pointed at any device pixel of the screen, the pointer finds the card shown there: the
// window shows the kept image pixel for pixel, and the position the toolkit reports for a
// device pixel is taken to the card painted on it. Along lines across the first row of a spread
// deal, where every card's edge falls inside a logical pixel.
TEST_F(HiDpiTest, ThePointerFindsTheCardShownOnEveryDevicePixel) {
    QWidget& window = MainMod::tableWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    control(window, "cmdExit").setFocus();
    QCoreApplication::processEvents();
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    RetainedImage& surface = table->surface();
    const QImage kept = surface.image().convertToFormat(QImage::Format_RGB32);
    const QPointF inner = QPointF(table->mapTo(&window, table->contentsRect().topLeft())) * ratio;
    const QPoint corner(int(std::lround(inner.x())), int(std::lround(inner.y())));
    EXPECT_TRUE(shown.copy(QRect(corner, kept.size())) == kept) << "shown pixel for pixel";

    DevicePixelTruth truth;
    const std::vector<int> painted = truth.paintedBy(tracker(), surface);
    QWindow* handle = window.windowHandle();
    int timestamp = 0;
    int differing = 0;
    std::string first;
    auto pointAt = [&](QPoint device) {
        const QPointF at = QPointF(corner + device) / ratio;
        qt_handleMouseEvent(handle, at, handle->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                            QEvent::MouseMove, Qt::NoModifier, ++timestamp);
        QCoreApplication::processEvents();
        const int k =
            painted[std::size_t(device.y()) * std::size_t(kept.width()) + std::size_t(device.x())];
        const QString expected =
            k < 0 ? QStringLiteral("None")
                  : QString::fromStdString(tracker().cards()[std::size_t(k)]->getStr());
        if (currentCardLabel() != expected && differing++ == 0)
            first = "at device pixel " + std::to_string(device.x()) + "," +
                    std::to_string(device.y()) + " the pointer finds " +
                    currentCardLabel().toStdString() + ", not " + expected.toStdString();
    };
    // Across the first row, through its top frame line and the line above it, and down one
    // card's strip.
    const int top = int(PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(1000), ratio));
    for (const int y : {top - 1, top, top + 3})
        for (int x = 0; x < kept.width(); ++x)
            pointAt({x, y});
    const int strip = int(PixelGrid::deviceEdgeOf(PixelGrid::logicalPixelOf(1300 + 150), ratio));
    for (int y = 0; y < kept.height(); ++y)
        pointAt({strip, y});
    EXPECT_EQ(differing, 0) << first;
}

// The table's sunken edge covers every device pixel of its frame in the edge's own colours.
TEST_F(HiDpiTest, TheTablesEdgeIsPaintedInEveryDevicePixel) {
    QWidget& window = MainMod::tableWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QImage shown = table->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette& palette = table->palette();
    const std::vector<QRgb> edge{
        palette.color(QPalette::Dark).rgb(), palette.color(QPalette::Shadow).rgb(),
        palette.color(QPalette::Midlight).rgb(), palette.color(QPalette::Light).rgb()};
    const QRect inside = QRectF(QPointF(table->contentsRect().topLeft()) * ratio,
                                QSizeF(table->contentsRect().size()) * ratio)
                             .toAlignedRect();
    ASSERT_GT(inside.left(), 0);
    int stray = 0;
    QPoint first;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (!inside.contains(x, y) &&
                std::find(edge.begin(), edge.end(), shown.pixel(x, y)) == edge.end() &&
                stray++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(stray, 0) << "the first at " << first.x() << "," << first.y();
}

TEST_F(HiDpiTest, ACardEdgeIsOneDevicePixelWide) {
    const QImage& kept = table->surface().image();
    const QRect card = deviceRectOf(topCard(), ratio);
    const QColor frame = table->palette().color(QPalette::ButtonText);
    struct Edge {
        const char* side;
        QPoint at;
        QPoint out;
    };
    const QPoint middle = card.center();
    for (const Edge& e : {Edge{"left", {card.left(), middle.y()}, {-1, 0}},
                          Edge{"right", {card.right(), middle.y()}, {1, 0}},
                          Edge{"top", {middle.x(), card.top()}, {0, -1}},
                          Edge{"bottom", {middle.x(), card.bottom()}, {0, 1}}}) {
        EXPECT_EQ(kept.pixelColor(e.at), frame) << e.side;
        // Beyond the edge lies the table or the card below, never more of the frame.
        EXPECT_NE(kept.pixelColor(e.at + e.out), frame) << "outside the " << e.side << " edge";
        EXPECT_NE(kept.pixelColor(e.at - e.out), frame)
            << "the " << e.side << " edge is wider than one device pixel";
    }
}

TEST_F(HiDpiTest, ACardIsDrawnAtTheDeviceSizeNotScaledUp) {
    const Card& top = topCard();
    const QRect card = deviceRectOf(top, ratio);
    // The face as the art draws it at that size, laid on the table's colour.
    QImage expected(card.size(), QImage::Format_RGB32);
    expected.fill(table->palette().color(QPalette::Button));
    QPainter(&expected).drawImage(0, 0, art::renderFace(top.rank(), top.suit(), card.size(), 1));
    const QImage shown = table->surface().image().copy(card);
    // Inside its one-pixel frame every pixel is the art's own.
    const QRect inside = QRect(QPoint(0, 0), card.size()).adjusted(1, 1, -1, -1);
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "of " << inside.width() * inside.height() << " pixels";
}

TEST_F(HiDpiTest, TheIconIsDrawnForTheDeviceSize) {
    frmAbout about(&MainMod::tableWindow());
    const QPixmap icon = control<QLabel>(about, "picIcon").pixmap();
    EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), ratio);
    const int pixels = qRound(32 * ratio);
    ASSERT_EQ(icon.size(), QSize(pixels, pixels));
    EXPECT_TRUE(icon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                art::iconImage(pixels).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
