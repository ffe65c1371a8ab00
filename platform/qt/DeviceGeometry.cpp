#include "platform/qt/DeviceGeometry.h"

#include "cards/CardCodes.h"
#include "platform/PixelGrid.h"

#include <QRectF>

#include <algorithm>

namespace DeviceGeometry {

namespace {

int deviceEdge(double logicalPixel, qreal ratio) {
    return int(PixelGrid::deviceEdgeOf(logicalPixel, ratio));
}

// The device pixels a span of `twips` covers, at every place it may start: the logical pixels it
// covers depend on where it starts within one, the device pixels on where that lies.
std::vector<int> spansOf(int twips, qreal ratio) {
    std::vector<int> spans;
    for (int sixteenth = 0; sixteenth < 16 * twipsPerPixel; ++sixteenth) {
        const double from = sixteenth / 16.0;
        const double logical = PixelGrid::logicalPixelOf(from + twips - 1) + 1;
        // Rounding to device pixels repeats within 64 logical pixels at any usual ratio.
        for (int start = 0; start < 64; ++start) {
            const int span = deviceEdge(start + logical, ratio) - deviceEdge(start, ratio);
            if (std::find(spans.begin(), spans.end(), span) == spans.end()) spans.push_back(span);
        }
    }
    return spans;
}

// The logical pixel holding the twip, kept just outside the surface.
double logicalNear(double twips, int extent) {
    return std::clamp(PixelGrid::logicalPixelOf(twips), -1.0, double(extent) + 1);
}

std::vector<int> edgesOf(int extent, qreal ratio) {
    std::vector<int> edges;
    for (int pixel = -1; pixel <= extent + 2; ++pixel)
        edges.push_back(deviceEdge(pixel, ratio));
    return edges;
}

} // namespace

QRect deviceRect(double x1, double y1, double x2, double y2, QSize logicalSize, qreal ratio) {
    const int width = logicalSize.width(), height = logicalSize.height();
    const int left = deviceEdge(logicalNear(std::min(x1, x2), width), ratio);
    const int right = deviceEdge(logicalNear(std::max(x1, x2), width) + 1, ratio);
    const int top = deviceEdge(logicalNear(std::min(y1, y2), height), ratio);
    const int bottom = deviceEdge(logicalNear(std::max(y1, y2), height) + 1, ratio);
    return QRect(left, top, right - left, bottom - top);
}

Grid::Grid(QSize logicalSize, qreal ratio)
    : xs_(edgesOf(logicalSize.width(), ratio)), ys_(edgesOf(logicalSize.height(), ratio)) {}

namespace {

// The logical pixel holding the twip, kept just outside the surface: for a whole number of
// twips, as a card's corners are, without dividing in floating point.
int logicalAt(double twips, int extent) {
    if (twips >= 0 && twips < 1e6 && double(int(twips)) == twips)
        return std::min(int(twips) / int(twipsPerPixel), extent + 1);
    return int(logicalNear(twips, extent));
}

} // namespace

QRect Grid::deviceRect(double x1, double y1, double x2, double y2) const {
    const int width = int(xs_.size()) - 4, height = int(ys_.size()) - 4;
    auto edge = [](const std::vector<int>& edges, int logical) {
        return edges[std::size_t(logical + 1)];
    };
    const int left = edge(xs_, logicalAt(std::min(x1, x2), width));
    const int right = edge(xs_, logicalAt(std::max(x1, x2), width) + 1);
    const int top = edge(ys_, logicalAt(std::min(y1, y2), height));
    const int bottom = edge(ys_, logicalAt(std::max(y1, y2), height) + 1);
    return QRect(left, top, right - left, bottom - top);
}

QRect pictureRect(float x, float y, float width, float height, QSize logicalSize, qreal ratio) {
    // The logical pixels holding its first and last twips, wherever they lie.
    const double left = PixelGrid::logicalPixelOf(x);
    const double right = PixelGrid::logicalPixelOf(double(x) + width - 1) + 1;
    const double top = PixelGrid::logicalPixelOf(y);
    const double bottom = PixelGrid::logicalPixelOf(double(y) + height - 1) + 1;
    if (!(right > 0 && bottom > 0 && left < logicalSize.width() && top < logicalSize.height()))
        return {};
    return QRect(QPoint(deviceEdge(left, ratio), deviceEdge(top, ratio)),
                 QPoint(deviceEdge(right, ratio) - 1, deviceEdge(bottom, ratio) - 1));
}

std::vector<QSize> pictureSizes(int width, int height, qreal ratio) {
    std::vector<QSize> sizes;
    for (const int w : spansOf(width, ratio))
        for (const int h : spansOf(height, ratio))
            sizes.emplace_back(w, h);
    return sizes;
}

QRect logicalRectOf(const QRect& device, qreal ratio) {
    return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                  device.height() / ratio)
        .toAlignedRect();
}

QRect deviceRectOf(const QRect& logical, qreal ratio) {
    return QRect(QPoint(deviceEdge(logical.left(), ratio), deviceEdge(logical.top(), ratio)),
                 QPoint(deviceEdge(logical.right() + 1, ratio) - 1,
                        deviceEdge(logical.bottom() + 1, ratio) - 1));
}

} // namespace DeviceGeometry
