#pragma once

#include "platform/PictureSurface.h"
#include "platform/qt/DeviceGeometry.h"
#include "platform/qt/HeldPainting.h"
#include "platform/qt/Stamps.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>

// A picture surface that keeps everything painted on it in an image at the device pixel
// ratio. Twips map onto whole logical pixels (15 twips each), so cards, frames and lines land
// on the same logical pixels at every ratio and only get sharper as the ratio grows; a line is
// one logical pixel wide, a frame one device pixel on the outside of the pixels it frames.
//
// Fills and pictures are opaque rectangles, and they are held back until the painting is
// looked at (image(), or flush() when the owner is told): then each pixel is written once, by
// the last of them that covers it, and only where it changes (HeldPainting).
class RetainedImage final : public PictureSurface {
public:
    // `logicalSize` is the inside that is painted on; a border of `border` logical pixels
    // around it counts in the outer size, which dragging and the layout measure.
    RetainedImage(QSize logicalSize, qreal devicePixelRatio, QColor back, QColor fore,
                  int border = 0);
    ~RetainedImage() override;

    // What a surface is made with, to make one alike.
    struct Look {
        QSize logicalSize;
        qreal ratio = 1;
        QColor back, fore;
        int border = 0;
        bool operator==(const Look&) const = default;
    };
    explicit RetainedImage(const Look& look)
        : RetainedImage(look.logicalSize, look.ratio, look.back, look.fore, look.border) {}
    Look look() const { return {logicalSize_, ratio_, back_, fore_, border_}; }

    float width() const override;
    float height() const override;
    Colour backColor() const override;
    Colour foreColor() const override;

    void clear() override;
    void paintPicture(const Picture& picture, float x, float y, float width, float height) override;
    void drawLine(float x1, float y1, float x2, float y2, Colour colour) override;
    void drawFrame(float x1, float y1, float x2, float y2, Colour colour) override;
    void fillRect(float x1, float y1, float x2, float y2, Colour colour) override;
    void drawCircle(float centreX, float centreY, float radius, Colour colour) override;

    void setColours(QColor back, QColor fore);
    // Re-renders the kept image at another ratio; what was painted is scaled over until it is
    // painted again.
    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return ratio_; }
    QSize logicalSize() const { return logicalSize_; }

    // The kept pixels, one per device pixel. Finishes any painting in progress.
    const QImage& image();
    // Paints whatever is held back.
    void flush();
    // Called with the logical rectangle of each change to the pixels, so a widget can update
    // just that.
    void setPaintedCallback(std::function<void(const QRect&)> painted) {
        painted_ = std::move(painted);
    }
    // Called when painting starts to be held back: the owner should flush() before it shows
    // the pixels, and soon.
    void setHoldingCallback(std::function<void()> holding) { holding_ = std::move(holding); }

private:
    // Device-pixel rectangle of the logical pixels holding twips [x1, x2] by [y1, y2].
    QRect deviceRect(double x1, double y1, double x2, double y2) const {
        return grid_.deviceRect(x1, y1, x2, y2);
    }
    // The image at the ratio, cleared.
    void makeImage();
    // Painting that is not held back goes through the painter, after what is held.
    QPainter& painter();
    void finishPainting();
    void fillDevice(const QRect& device, QRgb colour);
    void holding();
    // Holds a smooth shape over `block` as a stamp: the one kept for the key, or else the shape
    // drawn once into a block of its own over what will lie under it. False, and nothing held,
    // when what lies under is not known whole.
    template <typename Draw> bool stamp(Stamps::Key key, const QRect& block, const Draw& draw);
    void strokeCircle(QPainter& painter, const QPointF& centre, qreal radius, Colour colour) const;
    void strokeLine(QPainter& painter, const QRect& band, const QPointF& from, const QPointF& to,
                    Colour colour) const;
    void notePainted(const QRect& device);

    QSize logicalSize_;
    int border_;
    qreal ratio_;
    QColor back_;
    QColor fore_;
    DeviceGeometry::Grid grid_;
    QImage image_;
    // The image's rectangle.
    QRect whole_;
    QPainter painter_;
    std::function<void(const QRect&)> painted_;
    std::function<void()> holding_;
    HeldPainting held_;
    Stamps stamps_;
};
