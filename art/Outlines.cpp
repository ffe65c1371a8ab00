/*
 * Finds pictures in the prebuilt tables. Callers take a span of layers, then pass each layer's
 * outline index to outline() for a path to fill.
 */
#include "Outlines.h"

#include "PathTools.h"

namespace art::outlines {

QPainterPath outline(std::uint32_t index) {
    const tables::Outline& o = tables::shapes[index];
    // Points are stored as two numbers per element, hence the doubled offset.
    return pathOf(tables::types + o.first, tables::points + 2 * o.first, o.end - o.first,
                  Qt::FillRule(o.fillRule));
}

namespace {

std::span<const Layer> layersIn(const tables::Range& range) {
    return {tables::layers + range.first, tables::layers + range.end};
}

} // namespace

std::span<const Layer> court(int rank, int suit) {
    // Four suits per rank from the Jack: Queen of Hearts is 1 * 4 + 2 = 6.
    return layersIn(tables::courts[(rank - 11) * 4 + suit]);
}

std::span<const Layer> joker() {
    return layersIn(tables::jokerLayers);
}

std::uint32_t rankLetters(int rank) {
    return tables::letters[rank];
}

std::uint32_t trellisBars() {
    return tables::trellis;
}

} // namespace art::outlines
