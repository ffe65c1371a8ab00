// Looks for a window's picture, pixel for pixel, among the pixels an X window shows: how a test
// reads what a compositor nested in an X screen put on one of its outputs. Transparent pixels of
// the picture may be anything.
//   find-shot EXPECTED.png XWINDOW SECONDS [SEEN.png]
// Grabs the X window again and again for up to SECONDS until EXPECTED lies on it whole, then
// once more a second later, so that a picture that is shown and then spoilt does not pass.
// Exits 0 when it is there both times; 1 otherwise, telling how near the best place came: how
// many pixels differ there, how many of those are black, and the first. SEEN.png keeps the last
// grab.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// A short run of pixels of one row of the expected picture, looked for on the grab.
struct Signature {
    QPoint at;
    std::vector<QRgb> pixels;
};

constexpr int signatureLength = 24;
constexpr int signatureRows = 8;

// In each of several rows, the opaque run with the most changes of colour: where the picture is
// least like anything else. A row of one colour gives none.
std::vector<Signature> signaturesOf(const QImage& expected) {
    std::vector<Signature> found;
    for (int k = 1; k <= signatureRows; ++k) {
        const int y = expected.height() * k / (signatureRows + 1);
        const auto* row = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        int best = -1;
        int bestChanges = 0;
        for (int x = 0; x + signatureLength <= expected.width(); ++x) {
            int changes = 0;
            bool opaque = qAlpha(row[x]) == 255;
            for (int i = 1; i < signatureLength; ++i) {
                changes += row[x + i] != row[x + i - 1];
                opaque = opaque && qAlpha(row[x + i]) == 255;
            }
            if (!opaque) continue;
            if (changes > bestChanges) {
                best = x;
                bestChanges = changes;
            }
        }
        if (best >= 0)
            found.push_back({QPoint(best, y), {row + best, row + best + signatureLength}});
    }
    return found;
}

// The picture's top-left corners at which one of its signatures lies on the grab.
std::set<std::pair<int, int>> candidates(const QImage& seen, const QImage& expected,
                                         const std::vector<Signature>& signatures) {
    std::set<std::pair<int, int>> at;
    for (const Signature& signature : signatures) {
        for (int y = 0; y < seen.height(); ++y) {
            const int top = y - signature.at.y();
            if (top < 0 || top + expected.height() > seen.height()) continue;
            const auto* row = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
            for (int x = 0; x + signatureLength <= seen.width(); ++x) {
                const int left = x - signature.at.x();
                if (left < 0 || left + expected.width() > seen.width()) continue;
                if (std::equal(signature.pixels.begin(), signature.pixels.end(), row + x))
                    at.insert({left, top});
            }
        }
    }
    return at;
}

struct Match {
    QPoint at;
    long differing = 0;
    long black = 0; // of the differing pixels, those the grab shows black
    QPoint first;
};

Match compare(const QImage& seen, const QImage& expected, QPoint at) {
    Match match{at, 0, 0, {}};
    for (int y = 0; y < expected.height(); ++y) {
        const auto* want = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        const auto* got = reinterpret_cast<const QRgb*>(seen.constScanLine(at.y() + y)) + at.x();
        for (int x = 0; x < expected.width(); ++x) {
            if (got[x] == want[x] || qAlpha(want[x]) < 255) continue;
            if (match.differing++ == 0) match.first = QPoint(x, y);
            match.black += qRed(got[x]) + qGreen(got[x]) + qBlue(got[x]) == 0;
        }
    }
    return match;
}

// The best place on the grab for the picture, if any of its signatures lies there at all.
std::optional<Match> bestMatch(const QImage& seen, const QImage& expected,
                               const std::vector<Signature>& signatures) {
    std::optional<Match> best;
    for (const auto& [left, top] : candidates(seen, expected, signatures)) {
        const Match match = compare(seen, expected, QPoint(left, top));
        if (!best || match.differing < best->differing) best = match;
    }
    return best;
}

QImage grab(QScreen* screen, WId window) {
    return screen->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

void report(const std::optional<Match>& match, const QImage& expected) {
    if (!match) {
        std::printf("find-shot: the %dx%d picture is nowhere on the window\n", expected.width(),
                    expected.height());
        return;
    }
    std::printf("find-shot: the %dx%d picture at (%d, %d): %ld pixels differ", expected.width(),
                expected.height(), match->at.x(), match->at.y(), match->differing);
    if (match->differing)
        std::printf(", %ld of them black; the first at (%d, %d) of the picture", match->black,
                    match->first.x(), match->first.y());
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: find-shot EXPECTED.png XWINDOW SECONDS [SEEN.png]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QImage expected =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull()) {
        std::fprintf(stderr, "find-shot: cannot read %s\n", argv[1]);
        return 2;
    }
    const WId window = std::strtoul(argv[2], nullptr, 0);
    const double seconds = std::atof(argv[3]);
    const auto signatures = signaturesOf(expected);
    QScreen* screen = QGuiApplication::primaryScreen();

    QElapsedTimer waited;
    waited.start();
    QImage seen;
    std::optional<Match> match;
    for (;;) {
        seen = grab(screen, window);
        match = bestMatch(seen, expected, signatures);
        if ((match && match->differing == 0) || waited.elapsed() > seconds * 1000) break;
        QThread::msleep(200);
    }
    if (match && match->differing == 0) {
        QThread::msleep(1000);
        seen = grab(screen, window);
        match = compare(seen, expected, match->at);
        if (match->differing) std::printf("find-shot: found, then spoilt a second later\n");
    }
    report(match, expected);
    if (argc > 4) seen.save(QString::fromLocal8Bit(argv[4]));
    return match && match->differing == 0 ? 0 : 1;
}
