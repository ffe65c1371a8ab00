#pragma once

#include <QColor>

// The few inks the deck is printed with. Court figures are red, yellow and black on white, like
// a traditional four-colour print, with skin for faces, necks and hands and steel for blades.
namespace art::ink {
inline const QColor paper{0xff, 0xff, 0xff};
inline const QColor red{0xc8, 0x10, 0x24};
inline const QColor black{0x14, 0x14, 0x16};
inline const QColor yellow{0xf2, 0xb9, 0x1e};
inline const QColor skin{0xfd, 0xec, 0xd6};
inline const QColor steel{0xe4, 0xe6, 0xea};
} // namespace art::ink
