// outline-export OUT.cpp: works out the outlines that the card pictures keep, from the
// sketches in this folder, and writes them as C++ tables for art/Outlines.h. The build runs
// it, so that the program itself sets no text and cuts no shapes: the rank letters come from
// the lettering's font here, and the court figures are cut to their panels here. Each outline
// is written once however many pictures use it, element for element in exact binary notation,
// so the program paints exactly what the sketches describe.

#include "art/Outlines.h"
#include "art/PathTools.h"
#include "art/design/CourtDesign.h"
#include "art/design/JokerDesign.h"
#include "art/design/RankLetters.h"
#include "art/design/TrellisDesign.h"

#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using art::outlines::Ink;
using art::outlines::Layer;
using art::outlines::tables::Outline;
using art::outlines::tables::Range;

// The courts are sketched in these stand-ins for their dress, so that a layer in the robe or
// the trim colour can be told from one in a fixed ink of the same colour.
const QColor kRobe(0x01, 0x02, 0x03);
const QColor kTrim(0x04, 0x05, 0x06);

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "outline-export: %s\n", what);
    std::exit(1);
}

class Tables {
public:
    std::uint32_t add(const QPainterPath& path) {
        std::vector<std::uint8_t> types;
        std::vector<double> points;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            types.push_back(std::uint8_t(e.type));
            points.push_back(e.x);
            points.push_back(e.y);
        }
        if (!samePath(art::pathOf(types.data(), points.data(), types.size(), path.fillRule()),
                      path))
            fail("an outline does not come back as it was made");
        std::string key(1, char(path.fillRule()));
        key.append(reinterpret_cast<const char*>(types.data()), types.size());
        key.append(reinterpret_cast<const char*>(points.data()), points.size() * sizeof(double));
        const auto found = seen_.find(key);
        if (found != seen_.end()) return found->second;
        const auto index = std::uint32_t(shapes_.size());
        shapes_.push_back({std::uint32_t(types_.size()),
                           std::uint32_t(types_.size() + types.size()),
                           std::uint8_t(path.fillRule())});
        types_.insert(types_.end(), types.begin(), types.end());
        points_.insert(points_.end(), points.begin(), points.end());
        seen_.emplace(std::move(key), index);
        return index;
    }

    // The layers of a sketch, in the order painted; returns where they lie in the layer table.
    Range addLayers(const art::Sketch& sketch) {
        const auto first = std::uint32_t(layers_.size());
        for (const art::Sketch::Layer& layer : sketch.layers()) {
            const Ink ink = layer.colour == kRobe   ? Ink::Robe
                            : layer.colour == kTrim ? Ink::Trim
                                                    : Ink::Own;
            layers_.push_back({add(layer.path), ink, layer.colour.rgba()});
        }
        return {first, std::uint32_t(layers_.size())};
    }

    void write(std::FILE* out) const {
        std::fprintf(out, "// Made by outline-export from art/design when the program is built.\n");
        std::fprintf(out, "#include \"art/Outlines.h\"\n\nnamespace art::outlines::tables {\n\n");
        std::fprintf(out, "const double points[] = {\n");
        for (std::size_t i = 0; i < points_.size(); i += 2)
            std::fprintf(out, "%a, %a,\n", points_[i], points_[i + 1]);
        std::fprintf(out, "};\n\nconst std::uint8_t types[] = {\n");
        for (std::size_t i = 0; i < types_.size(); ++i)
            std::fprintf(out, "%d,%s", types_[i], i % 32 == 31 ? "\n" : "");
        std::fprintf(out, "\n};\n\nconst Outline shapes[] = {\n");
        for (const Outline& o : shapes_)
            std::fprintf(out, "{%u, %u, %u},\n", o.first, o.end, unsigned(o.fillRule));
        std::fprintf(out, "};\n\nconst Layer layers[] = {\n");
        for (const Layer& l : layers_)
            std::fprintf(out, "{%u, Ink(%u), 0x%08x},\n", l.outline, unsigned(l.ink), l.colour);
        std::fprintf(out, "};\n\nconst Range courts[12] = {\n");
        for (const Range& r : courts)
            std::fprintf(out, "{%u, %u},\n", r.first, r.end);
        std::fprintf(out, "};\n\nconst Range jokerLayers = {%u, %u};\n\n", joker.first, joker.end);
        std::fprintf(out, "const std::uint32_t letters[15] = {");
        for (const std::uint32_t l : letters)
            std::fprintf(out, "%u, ", l);
        std::fprintf(out, "};\n\nconst std::uint32_t trellis = %u;\n\n", trellis);
        std::fprintf(out, "} // namespace art::outlines::tables\n");
    }

    Range courts[12] = {};
    Range joker = {};
    std::uint32_t letters[15] = {};
    std::uint32_t trellis = 0;

private:
    static bool samePath(const QPainterPath& a, const QPainterPath& b) {
        if (a.elementCount() != b.elementCount() || a.fillRule() != b.fillRule()) return false;
        for (int i = 0; i < a.elementCount(); ++i) {
            const QPainterPath::Element x = a.elementAt(i), y = b.elementAt(i);
            if (x.type != y.type || x.x != y.x || x.y != y.y) return false;
        }
        return true;
    }

    std::vector<std::uint8_t> types_;
    std::vector<double> points_;
    std::vector<Outline> shapes_;
    std::vector<Layer> layers_;
    std::map<std::string, std::uint32_t> seen_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: outline-export OUT.cpp\n");
        return 2;
    }
    // The lettering's font needs the application; no window is shown.
    QGuiApplication app(argc, argv);

    Tables tables;
    for (int rank = 2; rank <= 14; ++rank)
        tables.letters[rank] = tables.add(art::rankLettersOf(rank));
    for (int rank = 11; rank <= 13; ++rank)
        for (int suit = 0; suit < 4; ++suit)
            tables.courts[(rank - 11) * 4 + suit] =
                tables.addLayers(art::courtFigure(rank, suit, {kRobe, kTrim}));
    tables.joker = tables.addLayers(art::jokerFigure());
    tables.trellis = tables.add(art::trellisBars());

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) fail("cannot write the tables");
    tables.write(out);
    if (std::fclose(out) != 0) fail("cannot write the tables");
    return 0;
}
