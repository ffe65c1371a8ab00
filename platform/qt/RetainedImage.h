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
//
// Fills and pictures are opaque rectangles, and they are held back until the painting is
// looked at (image(), or flush() when the owner is told): then each pixel is written once, by
// the last of them that covers it, and only where it changes. A drag step paints every card on
// the table again, each over most of the one before, nearly all of them as they were.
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
    // A rectangle of device pixels (inside the image) to be painted in one colour, or with the
    // pixels of `picture` from `from` on when it is not null.
    struct Held {
        QRect device;
        QRgb colour;
        QImage picture;
        QPoint from;
    };
    void hold(Held piece);
    // What lies under `device` once the held painting is done, when all of it is one colour.
    bool heldColourUnder(const QRect& device, QRgb& colour) const;
    // Copies pixels of an image of the same format, placed inside the kept one.
    void copyPixels(const QImage& from, const QRect& source, QPoint to);
    void strokeCircle(const QPointF& centre, qreal radius, Colour colour);
    // Whether all of the device pixels hold one colour, and which.
    bool uniform(const QRect& device, QRgb& colour) const;
    // Whether all of the device pixels hold this colour; whether they equal a picture's.
    bool holds(const QRect& device, QRgb colour) const;
    bool shows(const QImage& picture, const QRect& source, QPoint at) const;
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
    std::function<void()> holding_;
    std::vector<Held> held_;
    // The held pieces a flush painted, with the parts of each that showed: a piece painted
    // again with the same parts showing leaves its pixels as they are, unless the painter has
    // drawn meanwhile.
    class ShownPieces {
    public:
        void clear();
        void add(const Held& piece, const std::vector<QRect>& parts);
        // Ready to be asked.
        void finish();
        bool shows(const Held& piece, const std::vector<QRect>& parts) const;

    private:
        struct Entry {
            std::size_t hash;
            QRect device;
            QRgb colour;
            qint64 picture;
            QPoint from;
            std::uint32_t first, count; // in parts_
        };
        static std::size_t hashOf(const Held& piece);
        std::vector<Entry> entries_; // by hash
        std::vector<QRect> parts_;
    };
    ShownPieces shown_;
    ShownPieces showing_;
    std::unordered_map<StampKey, QImage, StampHash> stamps_;
};
