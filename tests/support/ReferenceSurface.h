#pragma once

#include "art/CardArt.h"
#include "cards/CardCodes.h"
#include "cards/ImageSetOrder.h"
#include "platform/Picture.h"
#include "platform/PictureSurface.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

// The table painted the plain way, as a yardstick for the retained image: a painter of its
// own for every primitive, every fill through QPainter, every picture rendered from the art at
// the size it is shown and drawn over. Same mapping of twips onto pixels: a twip lies in
// logical pixel floor(t / 15), a logical pixel covers device pixels rounded from its edges
// times the ratio, a line is a band one logical pixel wide and a frame the outermost device
// pixels of what it frames.
class ReferenceSurface final : public PictureSurface {
public:
    ReferenceSurface(QSize logicalSize, qreal ratio, QColor back, QColor fore)
        : logical_(logicalSize), ratio_(ratio), back_(back), fore_(fore),
          image_(QSize(qRound(logicalSize.width() * ratio), qRound(logicalSize.height() * ratio)),
                 QImage::Format_RGB32) {
        image_.fill(back_);
    }

    const QImage& image() const { return image_; }

    float width() const override { return float(logical_.width() * twipsPerPixel); }
    float height() const override { return float(logical_.height() * twipsPerPixel); }
    Colour backColor() const override { return colourOf(back_); }
    Colour foreColor() const override { return colourOf(fore_); }

    void clear() override { fill(image_.rect(), back_); }

    // At its own size wherever it lies, cut by the surface's edge.
    void paintPicture(const Picture& picture, float x, float y, float w, float h) override {
        auto device = [this](double twips, int after) {
            return int(std::lround((std::floor(twips / twipsPerPixel) + after) * ratio_));
        };
        const QRect target(
            QPoint(device(x, 0), device(y, 0)),
            QPoint(device(double(x) + w - 1, 1) - 1, device(double(y) + h - 1, 1) - 1));
        if (target.isEmpty() || !target.intersects(image_.rect())) return;
        const QImage pixels = rendered(picture.index, target.size());
        if (pixels.isNull()) return;
        QPainter p(&image_);
        p.drawImage(target.topLeft(), pixels);
    }

    void drawLine(float x1, float y1, float x2, float y2, Colour colour) override {
        const bool vertical = std::floor(x1 / twipsPerPixel) == std::floor(x2 / twipsPerPixel);
        const bool horizontal = std::floor(y1 / twipsPerPixel) == std::floor(y2 / twipsPerPixel);
        if (vertical || horizontal) {
            fill(deviceRect(x1, y1, x2, y2), qColour(colour));
            return;
        }
        auto centre = [this](float twips) {
            return (std::floor(double(twips) / twipsPerPixel) + 0.5) * ratio_;
        };
        QPainter p(&image_);
        p.setClipRect(deviceRect(x1, y1, x2, y2));
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(qColour(colour), ratio_, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(centre(x1), centre(y1)), QPointF(centre(x2), centre(y2)));
    }

    void drawFrame(float x1, float y1, float x2, float y2, Colour colour) override {
        const QRect area = deviceRect(x1, y1, x2, y2);
        if (area.isEmpty()) return;
        // A one-pixel pen's rectangle covers its far edges too.
        QPainter p(&image_);
        p.setPen(QPen(qColour(colour), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }

    void fillRect(float x1, float y1, float x2, float y2, Colour colour) override {
        fill(deviceRect(x1, y1, x2, y2), qColour(colour));
    }

    void drawCircle(float centreX, float centreY, float radius, Colour colour) override {
        QPainter p(&image_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(qColour(colour), ratio_));
        p.setBrush(Qt::NoBrush);
        const qreal r = radius / twipsPerPixel * ratio_;
        p.drawEllipse(QPointF(centreX / twipsPerPixel * ratio_, centreY / twipsPerPixel * ratio_),
                      r, r);
    }

private:
    static QColor qColour(Colour c) {
        return QColor(int(redOf(c)), int(greenOf(c)), int(blueOf(c)));
    }
    static Colour colourOf(const QColor& c) {
        return rgb(std::uint32_t(c.red()), std::uint32_t(c.green()), std::uint32_t(c.blue()));
    }

    QRect deviceRect(double x1, double y1, double x2, double y2) const {
        auto logical = [](double twips, int extent) {
            return std::clamp(std::floor(twips / twipsPerPixel), -1.0, double(extent) + 1);
        };
        auto device = [this](double pixel) { return int(std::lround(pixel * ratio_)); };
        const int left = device(logical(std::min(x1, x2), logical_.width()));
        const int right = device(logical(std::max(x1, x2), logical_.width()) + 1);
        const int top = device(logical(std::min(y1, y2), logical_.height()));
        const int bottom = device(logical(std::max(y1, y2), logical_.height()) + 1);
        return QRect(left, top, right - left, bottom - top);
    }

    void fill(const QRect& device, const QColor& colour) {
        QPainter p(&image_);
        p.fillRect(device, colour);
    }

    // Rendering the art is slow; a table shows each picture at one size, so it is kept here.
    QImage rendered(int index, QSize size) {
        const auto key = std::make_tuple(index, size.width(), size.height());
        auto found = rendered_.find(key);
        if (found != rendered_.end()) return found->second;
        const ImageSetOrder::Entry shown = ImageSetOrder::entry(index);
        QImage made;
        if (shown.kind == ImageSetOrder::Entry::Face)
            made = art::renderFace(shown.rank, shown.suit, size, 1);
        else if (shown.kind == ImageSetOrder::Entry::Joker)
            made = art::renderJoker(size, 1);
        else if (shown.kind == ImageSetOrder::Entry::Back)
            made = art::renderBack(shown.style, size, 1);
        return rendered_.emplace(key, made).first->second;
    }

    QSize logical_;
    qreal ratio_;
    QColor back_;
    QColor fore_;
    QImage image_;
    std::map<std::tuple<int, int, int>, QImage> rendered_;
};

// Hands every primitive to two surfaces, so one game paints both alike. Sizes and colours come
// from the first.
class TeeSurface final : public PictureSurface {
public:
    TeeSurface(PictureSurface& first, PictureSurface& second) : a_(first), b_(second) {}

    float width() const override { return a_.width(); }
    float height() const override { return a_.height(); }
    Colour backColor() const override { return a_.backColor(); }
    Colour foreColor() const override { return a_.foreColor(); }

    void clear() override { a_.clear(), b_.clear(); }
    void paintPicture(const Picture& p, float x, float y, float w, float h) override {
        a_.paintPicture(p, x, y, w, h), b_.paintPicture(p, x, y, w, h);
    }
    void drawLine(float x1, float y1, float x2, float y2, Colour c) override {
        a_.drawLine(x1, y1, x2, y2, c), b_.drawLine(x1, y1, x2, y2, c);
    }
    void drawFrame(float x1, float y1, float x2, float y2, Colour c) override {
        a_.drawFrame(x1, y1, x2, y2, c), b_.drawFrame(x1, y1, x2, y2, c);
    }
    void fillRect(float x1, float y1, float x2, float y2, Colour c) override {
        a_.fillRect(x1, y1, x2, y2, c), b_.fillRect(x1, y1, x2, y2, c);
    }
    void drawCircle(float x, float y, float r, Colour c) override {
        a_.drawCircle(x, y, r, c), b_.drawCircle(x, y, r, c);
    }

private:
    PictureSurface& a_;
    PictureSurface& b_;
};
