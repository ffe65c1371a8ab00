#pragma once

#include <QPainterPath>
#include <QRgb>

#include <cstdint>
#include <span>

// Outlines worked out when the program is built, by outline-export from the sketches in
// art/design: the rank letters, the court figures cut to their panels, the Joker and the bars
// of the second back's trellis. Painting them takes no font and no cutting of shapes, and
// any thread may read them.
namespace art::outlines {

// Where a layer takes its colour: its own, or the robe or the trim of its court's dress.
enum class Ink : std::uint8_t { Own, Robe, Trim };

// A flat-coloured outline of a picture, which is painted back to front.
struct Layer {
    std::uint32_t outline;
    Ink ink;
    QRgb colour; // the layer's own colour
};

// The outline as it was made, element for element, with its fill rule.
QPainterPath outline(std::uint32_t index);

// A Jack, Queen or King (rank 11..13) without its corner index.
std::span<const Layer> court(int rank, int suit);
std::span<const Layer> joker();
// The letters of a rank's index (2..14): capitals one unit tall, their top on y = 0 and the
// ink centred on x = 0.
std::uint32_t rankLetters(int rank);
std::uint32_t trellisBars();

// What outline-export writes and outline() reads.
namespace tables {

struct Outline {
    std::uint32_t first; // the elements [first, end)
    std::uint32_t end;
    std::uint8_t fillRule; // Qt::FillRule
};
struct Range {
    std::uint32_t first;
    std::uint32_t end;
};

extern const double points[];           // x, y of each element
extern const std::uint8_t types[];      // QPainterPath::ElementType of each element
extern const Outline shapes[];          // every outline, each made once however often it is used
extern const Layer layers[];            // the pictures' layers, picture by picture
extern const Range courts[12];          // layers of each court, (rank - 11) * 4 + suit
extern const Range jokerLayers;         // layers of the Joker
extern const std::uint32_t letters[15]; // outline of each rank's letters; 2..14 are set
extern const std::uint32_t trellis;

} // namespace tables

} // namespace art::outlines
