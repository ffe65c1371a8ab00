// icon-match A.png B.png: whether two renderings of the program icon show the same picture.
// Renderers smooth edges each in their own way, so a pixel counts as different only when a
// channel is off by more than a quarter of its range, and a few such pixels along the edges
// are allowed; a shape out of place or a wrong fill differs over far more.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kChannelTolerance = 64;
constexpr double kAllowedShare = 0.005;

int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon-match A.png B.png\n");
        return 2;
    }
    // Premultiplied, so that colours under transparent pixels do not count.
    const QImage a = QImage(QString::fromLocal8Bit(argv[1]))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = QImage(QString::fromLocal8Bit(argv[2]))
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        std::fprintf(stderr, "icon-match: cannot read both images at one size\n");
        return 1;
    }
    long different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            different += channelDistance(a.pixel(x, y), b.pixel(x, y)) > kChannelTolerance;
    const long allowed = static_cast<long>(kAllowedShare * a.width() * a.height());
    std::printf("icon-match: %ld of %d pixels differ (%ld allowed)\n", different,
                a.width() * a.height(), allowed);
    return different <= allowed ? 0 : 1;
}
