#pragma once

#include "platform/PictureSurface.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <unordered_map>
#include <vector>

// A picture surface that keeps everything painted on it in an image at the device pixel
// ratio. Twips map onto whole logical pixels (15 twips each), so cards, frames and lines land
// on the same logical pixels at every ratio and only get sharper as the ratio grows; a line is
// one logical pixel wide, a frame one device pixel on the outside of the pixels it frames.
class RetainedImage final : public PictureSurface {
public:
    // `logicalSize` is the inside that is painted on; a border of `border` logical pixels
    // around it counts in the outer size, which dragging and the layout measure.
    RetainedImage(QSize logicalSize, qreal devicePixelRatio, QColor back, QColor fore,
                  int border = 0);
    ~RetainedImage() override;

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
    // Called with the logical rectangle of each paint, so a widget can update just that.
    void setPaintedCallback(std::function<void(const QRect&)> painted) {
        painted_ = std::move(painted);
    }

    // The device pixels a picture painted at twips (x, y) with the given width and height
    // covers on a surface of this logical size and ratio, however far it reaches past the
    // surface's edges: its size is the size the picture is rendered at, and the surface shows
    // the part that lies on it. Empty when no part of it lies on the surface.
    static QRect pictureRect(float x, float y, float width, float height, QSize logicalSize,
                             qreal ratio);
    // Every size in device pixels that pictureRect gives a picture of this many twips across
    // and down, wherever it lies: two widths and two heights at a whole ratio.
    static std::vector<QSize> pictureSizes(int width, int height, qreal ratio);

    // Fills device pixels of an RGB32 image straight, without a painter. The rectangle must lie
    // inside the image.
    static void fillPixels(QImage& image, const QRect& device, QRgb colour);

private:
    QPainter& painter();
    void finishPainting();
    // Device-pixel rectangle of the logical pixels holding twips [x1, x2] by [y1, y2].
    QRect deviceRect(double x1, double y1, double x2, double y2) const {
        return deviceRect(x1, y1, x2, y2, logicalSize_, ratio_);
    }
    static QRect deviceRect(double x1, double y1, double x2, double y2, QSize logicalSize,
                            qreal ratio);
    void fillDevice(const QRect& device, QRgb colour);
    // Copies pixels of an image of the same format, placed inside the kept one.
    void copyPixels(const QImage& from, const QRect& source, QPoint to);
    void strokeCircle(const QPointF& centre, qreal radius, Colour colour);
    // Whether all of the device pixels hold one colour, and which.
    bool uniform(const QRect& device, QRgb& colour) const;
    void notePainted(const QRect& device);

    // A circle as it came out over one colour, by where its centre lies within a pixel.
    struct StampKey {
        double fractionX;
        double fractionY;
        double radius;
        double penWidth;
        QRgb colour;
        QRgb under;
        bool operator==(const StampKey& other) const;
    };
    struct StampHash {
        std::size_t operator()(const StampKey& key) const;
    };

    QSize logicalSize_;
    int border_;
    qreal ratio_;
    QColor back_;
    QColor fore_;
    QImage image_;
    QPainter painter_;
    std::function<void(const QRect&)> painted_;
    std::unordered_map<StampKey, QImage, StampHash> stamps_;
};
