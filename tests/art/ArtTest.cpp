// Checks the promises the card pictures make to the game: opaque, exact size, no state leaks,
// nothing for unknown codes, the right inks in the right places, no font needed, any thread.

#include "art/CardArt.h"
#include "art/CornerIndex.h"
#include "art/CourtDress.h"
#include "art/DesignSpace.h"
#include "art/Palette.h"
#include "art/SuitShapes.h"
#include "art/design/CourtDesign.h"
#include "art/design/JokerDesign.h"

#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Render = std::function<QImage(QSize, qreal)>;

// A picture with its codes already bound in, so a test can render a face, the Joker or a back by
// size and device pixel ratio without knowing which it has.
struct Named {
    QString name;
    Render render;
};

// The list comes out in the same order on each call: the 52 faces by rank and then suit, the
// Joker, then the four backs, 57 in all. Tests hold on to plain indexes into it, so the order must
// not depend on anything that varies between calls. Making the list renders nothing; that happens
// when a Render is called.
QList<Named> everyPicture() {
    QList<Named> all;
    for (int rank = 2; rank <= 14; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            all.append({QStringLiteral("face %1/%2").arg(rank).arg(suit),
                        [=](QSize s, qreal d) { return art::renderFace(rank, suit, s, d); }});
    all.append({QStringLiteral("joker"), [](QSize s, qreal d) { return art::renderJoker(s, d); }});
    for (int style = 1; style <= 4; ++style)
        all.append({QStringLiteral("back %1").arg(style),
                    [=](QSize s, qreal d) { return art::renderBack(style, s, d); }});
    return all;
}

// ARGB32 is not premultiplied and has a fixed layout, so the alpha is read alike whatever format
// the picture came in. An image without pixels passes, which is why the caller compares the size
// first.
bool everyPixelOpaque(const QImage& img) {
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 255) return false;
    return true;
}

bool everyPixelClear(const QImage& img) {
    const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 0) return false;
    return true;
}

// A digest of each picture at two sizes, one per line.
QByteArray digests() {
    QByteArray out;
    for (const Named& n : everyPicture())
        for (const QSize size : {QSize(81, 126), QSize(166, 258)}) {
            // The raw bytes are hashed, so a change of pixel format changes the digest as much as
            // a change of colour. The name follows the digest on its line, so that a mismatch
            // tells which picture differs.
            const QImage img = n.render(size, 1);
            out += QCryptographicHash::hash(QByteArrayView(img.constBits(), img.sizeInBytes()),
                                            QCryptographicHash::Sha1)
                       .toHex() +
                   ' ' + n.name.toUtf8() + '\n';
        }
    return out;
}

// Red and dark leave a wide gap between them, so blended edge pixels count as neither. Pure red
// half covering white gives about (255, 128, 128), whose green is over 90; black half covering
// white gives about 128 in each channel, over 70.
bool isRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool isDark(QRgb c) {
    return qRed(c) < 70 && qGreen(c) < 70 && qBlue(c) < 70;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot it is named after. A new test that renders anything belongs below
// the first one, which needs the shapes unbuilt.
class ArtTest : public QObject {
    Q_OBJECT

private slots:
    // First, while nothing is built yet: every thread that asks may be the one to build a shape.
    void picturesRenderedOnSeveralThreadsAtOnceAreTheSame() {
        const QList<Named> all = everyPicture();
        constexpr int kThreads = 8;
        // All the places are made before a thread starts. Each thread then writes only to its own
        // row and nothing is resized, so no lock is needed.
        std::vector<std::vector<QImage>> made(kThreads, std::vector<QImage>(all.size()));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                // Each thread goes through the pictures from another place.
                for (qsizetype k = 0; k < all.size(); ++k) {
                    // With 57 pictures, thread 0 starts at 0, thread 1 at 7 and thread 7 at 49,
                    // which wraps round to 0 after eight pictures. Each thread still renders every
                    // picture once.
                    const qsizetype i = (k + t * 7) % all.size();
                    made[t][i] = all[i].render({83, 129}, 1);
                }
            });
        // The images may be read only once every thread that writes them has ended.
        for (std::thread& thread : threads)
            thread.join();
        for (qsizetype i = 0; i < all.size(); ++i) {
            // The reference is rendered last, on this thread alone, when the shapes have already
            // been built.
            const QImage alone = all[i].render({83, 129}, 1);
            for (int t = 0; t < kThreads; ++t)
                QVERIFY2(made[t][i] == alone, qPrintable(all[i].name));
        }
    }

    // Run where no font can be found, the program paints every card exactly as here.
    void picturesNeedNoFont() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile config(dir.filePath(QStringLiteral("fonts.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                     "<fontconfig></fontconfig>\n");
        // Closing flushes the file, so the child finds the whole configuration when it starts. The
        // directory itself goes when dir leaves scope, after the child has finished.
        config.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Two ways to fonts are closed: fontconfig reads a configuration that lists no
        // directories, and Qt's own font directory is one that holds no font. The rest of the
        // environment is passed on, so the child runs under the same platform settings.
        env.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
        env.insert(QStringLiteral("QT_QPA_FONTDIR"), dir.path());
        child.setProcessEnvironment(env);
        // The child is this same program. With the argument it prints its digests and leaves main
        // before any test runs, so it does not start a child of its own.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--digests")});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> without = child.readAllStandardOutput().split('\n');
        const QList<QByteArray> with = digests().split('\n');
        // The last line ends in a newline too, so both lists close with an empty entry: 57
        // pictures at two sizes give 115. Equal sizes also keep the index below within both lists.
        QCOMPARE(without.size(), with.size());
        for (qsizetype i = 0; i < with.size(); ++i)
            QCOMPARE(without[i], with[i]);
    }

    // The court cards and the Joker are painted from the outlines the build kept of their
    // sketches: the same pixels as the sketches painted now, in each suit's dress.
    void outlinesPaintWhatTheSketchesDescribe_data() {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("suit");
        for (int rank = 11; rank <= 13; ++rank)
            for (int suit = 0; suit < 4; ++suit)
                QTest::addRow("court %d/%d", rank, suit) << rank << suit;
        // Rank 0 stands for the Joker here, since no face has it; the suit is then not used.
        QTest::addRow("joker") << 0 << 0;
    }
    void outlinesPaintWhatTheSketchesDescribe() {
        QFETCH(int, rank);
        QFETCH(int, suit);
        for (const QSize size : {QSize(81, 126), QSize(166, 258)}) {
            QImage sketched(size, QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds whatever was in its memory, so it is cleared before anything is
            // painted on it.
            sketched.fill(Qt::transparent);
            {
                QPainter p(&sketched);
                const art::DesignSpace space(p, QRectF(QPointF(0, 0), QSizeF(size)),
                                             art::ink::paper);
                if (rank == 0) {
                    art::jokerFigure().paint(p);
                } else {
                    art::courtFigure(rank, suit, art::dressFor(suit)).paint(p);
                    QPainterPath index = art::cornerIndex(rank, suit);
                    // By default a path fills odd-even, which leaves a hole where two parts
                    // overlap. Winding keeps overlaps that run the same way solid.
                    index.setFillRule(Qt::WindingFill);
                    p.fillPath(index, art::suitInk(suit));
                }
            }
            const QImage kept =
                rank == 0 ? art::renderJoker(size, 1) : art::renderFace(rank, suit, size, 1);
            QCOMPARE(kept, sketched);
        }
    }

    // The spread lays each card ten pixels right of the one before: the Ten's letters must lie
    // within those ten pixels, right of the card's own frame, at every card size. The sizes
    // are those the spread deals: Small, Medium and Normal.
    void tenShowsWholeOnASpreadStrip_data() {
        QTest::addColumn<QSize>("logical");
        QTest::addColumn<int>("ratio");
        for (const int ratio : {1, 2}) {
            QTest::addRow("small x%d", ratio) << QSize(50, 77) << ratio;
            QTest::addRow("medium x%d", ratio) << QSize(61, 94) << ratio;
            QTest::addRow("normal x%d", ratio) << QSize(83, 129) << ratio;
        }
    }
    void tenShowsWholeOnASpreadStrip() {
        QFETCH(QSize, logical);
        QFETCH(int, ratio);
        const QSize pixels = logical * ratio;
        // The card is 126 units high. At 83 by 129 a unit is about 1.02 pixels, so the rows run
        // from 4 up to but not including 15; at 50 by 77 they run from 2 up to 9. Rounding outward
        // keeps partly covered rows in.
        const qreal perUnit = pixels.height() / 126.0;
        // The letters' rows: the index starts 4 units down and is 10 tall.
        const int top = int(4 * perUnit), bottom = int(std::ceil(14 * perUnit));
        for (int suit = 0; suit < 4; ++suit) {
            const QImage img =
                art::renderFace(10, suit, pixels, 1).convertToFormat(QImage::Format_ARGB32);
            int inked = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < pixels.width() / 2; ++x) {
                    // Anything but pure white counts as ink, even the faintest edge pixel. In
                    // these rows the left half may hold nothing but the letters, so a pip reaching
                    // in would fail as well.
                    if (img.pixel(x, y) == qRgb(255, 255, 255)) continue;
                    ++inked;
                    QVERIFY2(
                        x >= 1 && x < 10 * ratio,
                        qPrintable(
                            QStringLiteral("suit %1: ink at (%2, %3)").arg(suit).arg(x).arg(y)));
                }
            // Without a least amount of ink a blank card would pass. The amount grows with the
            // area: more than 10 pixels at ratio 1, more than 40 at ratio 2.
            QVERIFY(inked > 10 * ratio * ratio);
        }
    }

    void picturesFillTheirImage_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<qreal>("dpr");
        const QList<Named> all = everyPicture();
        for (int i = 0; i < all.size(); ++i) {
            const QString n = all[i].name;
            QTest::addRow("%s design", qPrintable(n)) << i << QSize(81, 126) << 1.0;
            QTest::addRow("%s table x2", qPrintable(n)) << i << QSize(166, 256) << 2.0;
            // 104 pixels at 1.25 are 83.2 logical ones, so this row covers a logical width that is
            // not whole.
            QTest::addRow("%s odd x1.25", qPrintable(n)) << i << QSize(104, 160) << 1.25;
        }
    }
    void picturesFillTheirImage() {
        QFETCH(int, index);
        QFETCH(QSize, pixels);
        QFETCH(qreal, dpr);
        const QImage img = everyPicture()[index].render(pixels, dpr);
        // The size asked for is in device pixels: the ratio is recorded on the image but does not
        // multiply its size.
        QCOMPARE(img.size(), pixels);
        QCOMPARE(img.devicePixelRatio(), dpr);
        QVERIFY(everyPixelOpaque(img));
    }

    void unknownCodesPaintNothing_data() {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("suit");
        QTest::addColumn<int>("style");
        // Each row pairs one bad rank or suit with a good one, so either check must work alone.
        // The styles 0, 5 and -1 lie outside the backs' 1 to 4.
        QTest::newRow("rank 1") << 1 << 0 << 0;
        QTest::newRow("rank 15") << 15 << 2 << 5;
        QTest::newRow("suit -1") << 7 << -1 << -1;
        QTest::newRow("suit 4") << 12 << 4 << 0;
    }
    void unknownCodesPaintNothing() {
        QFETCH(int, rank);
        QFETCH(int, suit);
        QFETCH(int, style);
        QVERIFY(everyPixelClear(art::renderFace(rank, suit, {81, 126}, 1)));
        QVERIFY(everyPixelClear(art::renderBack(style, {81, 126}, 1)));
    }

    void painterComesBackUnchanged() {
        QImage img(200, 200, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        p.translate(100, 20);
        p.rotate(30);
        p.scale(0.8, 1.1);
        // Pen, brush, opacity and transform are all set away from their defaults, so a paint
        // function that resets the painter instead of restoring it is caught too.
        p.setPen(QPen(Qt::green, 3));
        p.setBrush(Qt::blue);
        p.setOpacity(0.5);
        const QTransform before = p.transform();
        const std::function<void()> paints[] = {
            [&] { art::paintFace(p, QRectF(0, 0, 81, 126), 9, 2); },
            [&] { art::paintFace(p, QRectF(0, 0, 81, 126), 13, 3); },
            [&] { art::paintJoker(p, QRectF(0, 0, 81, 126)); },
            [&] { art::paintBack(p, QRectF(0, 0, 81, 126), 3); },
        };
        for (const auto& paint : paints) {
            paint();
            QCOMPARE(p.transform(), before);
            QCOMPARE(p.pen(), QPen(Qt::green, 3));
            QCOMPARE(p.brush(), QBrush(Qt::blue));
            QCOMPARE(p.opacity(), 0.5);
        }
    }

    void everyPictureIsItsOwn() {
        QSet<QByteArray> seen;
        for (const Named& n : everyPicture()) {
            const QImage img = n.render({81, 126}, 1);
            // The bytes are copied into the set, so they outlive the image. Two pictures alike
            // would share one entry and leave the set short of 57.
            seen.insert(
                QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        }
        QCOMPARE(seen.size(), everyPicture().size());
    }

    void numberedFacesUseOnlyTheirSuitInk_data() {
        QTest::addColumn<int>("suit");
        QTest::addColumn<bool>("red");
        QTest::newRow("diamonds") << 0 << true;
        QTest::newRow("clubs") << 1 << false;
        QTest::newRow("hearts") << 2 << true;
        QTest::newRow("spades") << 3 << false;
    }
    void numberedFacesUseOnlyTheirSuitInk() {
        QFETCH(int, suit);
        QFETCH(bool, red);
        // The court cards, 11 to 13, are left out because their figures are painted in a dress
        // besides the suit's ink.
        for (const int rank : {2, 3, 4, 5, 6, 7, 8, 9, 10, 14}) {
            const QImage img =
                art::renderFace(rank, suit, {81, 126}, 1).convertToFormat(QImage::Format_ARGB32);
            int redPixels = 0;
            int darkPixels = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    redPixels += isRed(img.pixel(x, y));
                    darkPixels += isDark(img.pixel(x, y));
                }
            QVERIFY2((red ? redPixels : darkPixels) > 100, qPrintable(QString::number(rank)));
            QCOMPARE(red ? darkPixels : redPixels, 0);
        }
    }

    void iconShowsTheSuitsInTheirCorners_data() {
        QTest::addColumn<int>("pixels");
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void iconShowsTheSuitsInTheirCorners() {
        QFETCH(int, pixels);
        const QImage img = art::iconImage(pixels).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(pixels, pixels));
        // Heart top left, club top right, spade bottom left, diamond bottom right.
        const qreal near = pixels * 9 / 32.0;
        const qreal far = pixels * 23 / 32.0;
        // The two places mirror each other, 9 and 23 out of 32. At 16 pixels they fall on 4 and
        // 11, at 256 on 72 and 184.
        QVERIFY(isRed(img.pixel(int(near), int(near))));
        QVERIFY(isDark(img.pixel(int(far), int(near))));
        QVERIFY(isDark(img.pixel(int(near), int(far))));
        QVERIFY(isRed(img.pixel(int(far), int(far))));
    }

    // A title bar drawn by the program itself, as on Wayland, paints the icon into a logical
    // rectangle of a scaled window: it must be drawn at the window's own pixels, not enlarged.
    void iconPaintsAtTheDevicesPixels_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("x1") << 1.0;
        QTest::newRow("x2") << 2.0;
        QTest::newRow("x3") << 3.0;
    }
    void iconPaintsAtTheDevicesPixels() {
        QFETCH(qreal, dpr);
        const int pixels = int(16 * dpr);
        QImage bar(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
        // The ratio must be set before the painter opens: it makes the bar 16 logical units wide
        // at any ratio, so the rectangle painted below covers it exactly.
        bar.setDevicePixelRatio(dpr);
        bar.fill(Qt::transparent);
        {
            QPainter p(&bar);
            art::programIcon().paint(&p, QRect(0, 0, 16, 16));
        }
        bar.setDevicePixelRatio(1);
        // Comparing images takes in their format as well as their pixels, hence the conversion. At
        // x2 an icon enlarged from 16 pixels would differ from one drawn at 32.
        QCOMPARE(bar, art::iconImage(pixels).convertToFormat(bar.format()));
    }
};

// With --digests, prints the digests of every picture instead, for picturesNeedNoFont.
int main(int argc, char** argv) {
    // Both ways through main need the application object: the digests are painted with it in
    // place, and picturesNeedNoFont asks it for the program's path.
    QGuiApplication app(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], "--digests") == 0) {
        const QByteArray out = digests();
        // Only the digests may go to standard output here, since the parent compares it line by
        // line; the 0 returned is the exit code it expects.
        std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
        return 0;
    }
    ArtTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ArtTest.moc"
