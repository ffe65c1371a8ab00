// icon-export OUTDIR NAME SIZE...: the program icon laid out as the hicolor icon theme wants
// it, OUTDIR/<N>x<N>/apps/NAME.png for each size given and OUTDIR/scalable/apps/NAME.svg.
// Needs no display: it only paints into images.

#include "art/CardArt.h"
#include "art/IconDesign.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>

namespace {

// The SVG's tile edge is as wide as the 128 px icon's: one pixel there, two at 256, and
// still a faint line at the small sizes the PNGs do not cover. The tests compare the SVG
// with the PNG at this size.
constexpr int kEdgePixels = 128;

QString svgNumber(qreal v) {
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString svgPoint(const QPainterPath::Element& e) {
    return svgNumber(e.x) + QLatin1Char(' ') + svgNumber(e.y);
}

// A path's elements as SVG path data. Qt keeps a cubic segment as its first control point
// followed by two data elements, the second control point and the end point; quadratic
// segments and ellipses are already stored as cubics.
QString svgPathData(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (i > 0) d += QLatin1String("Z ");
            d += QLatin1String("M ") + svgPoint(e) + QLatin1Char(' ');
            break;
        case QPainterPath::LineToElement:
            d += QLatin1String("L ") + svgPoint(e) + QLatin1Char(' ');
            break;
        case QPainterPath::CurveToElement:
            d += QLatin1String("C ") + svgPoint(e) + QLatin1Char(' ') +
                 svgPoint(path.elementAt(i + 1)) + QLatin1Char(' ') +
                 svgPoint(path.elementAt(i + 2)) + QLatin1Char(' ');
            i += 2;
            break;
        case QPainterPath::CurveToDataElement: // consumed with its CurveToElement
            break;
        }
    }
    if (!d.isEmpty()) d += QLatin1Char('Z');
    return d;
}

QString svgFillRule(const QPainterPath& path) {
    return path.fillRule() == Qt::WindingFill ? QStringLiteral("nonzero")
                                              : QStringLiteral("evenodd");
}

QString iconSvg() {
    using namespace art;
    const qreal edge = icon::kUnits / kEdgePixels;
    QPainterPath tile;
    tile.addRoundedRect(icon::tileRect(edge), icon::kCornerRadius, icon::kCornerRadius);
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                       "viewBox=\"0 0 %1 %1\">\n")
            .arg(svgNumber(icon::kUnits));
    svg += QStringLiteral("  <path fill=\"%1\" stroke=\"%2\" stroke-width=\"%3\" d=\"%4\"/>\n")
               .arg(icon::kTile.name(), icon::kTileEdge.name(), svgNumber(edge), svgPathData(tile));
    for (const icon::Corner& c : icon::kCorners) {
        const QPainterPath shape = icon::suit(c);
        svg += QStringLiteral("  <path fill=\"%1\" fill-rule=\"%2\" d=\"%3\"/>\n")
                   .arg(suitInk(c.suit).name(), svgFillRule(shape), svgPathData(shape));
    }
    svg += QLatin1String("</svg>\n");
    return svg;
}

bool makeFolder(const QString& folder) {
    if (QDir().mkpath(folder)) return true;
    std::fprintf(stderr, "icon-export: cannot create %s\n", qPrintable(folder));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: icon-export OUTDIR NAME SIZE...\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);

    for (int arg = 3; arg < argc; ++arg) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[arg]).toInt(&ok);
        if (!ok || size <= 0) {
            std::fprintf(stderr, "icon-export: not a size: %s\n", argv[arg]);
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        const QString file = folder + QLatin1Char('/') + name + QLatin1String(".png");
        if (!makeFolder(folder)) return 1;
        if (!art::iconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "icon-export: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }

    const QString folder = outDir + QLatin1String("/scalable/apps");
    const QString file = folder + QLatin1Char('/') + name + QLatin1String(".svg");
    if (!makeFolder(folder)) return 1;
    QFile svg(file);
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(iconSvg().toUtf8()) < 0 || !svg.flush()) {
        std::fprintf(stderr, "icon-export: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
