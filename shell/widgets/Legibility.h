#pragma once

#include <QColor>

#include <initializer_list>

class QPalette;
class QWidget;

// Keeps the windows readable under any desktop theme, a dark one included: where a colour the
// windows are designed with would vanish against the theme's own, a theme colour that reads
// takes its place. Contrast is measured as the ratio of relative luminances, 1 to 21.
namespace Legibility {

// Enough for text; for lines and marks 3 is enough.
constexpr double textContrast = 4.5;
constexpr double markContrast = 3.0;
// What a highlight needs so that the darker shade of it that styles draw focus marks in
// still stands out as a mark: as much as the strictest rule asks of small text.
constexpr double focusHighlightContrast = 7.0;

// How far a chosen option's dot stands out from an unchosen option: it is as small as the
// letters beside it.
constexpr double choiceContrast = 7.0;

double contrast(const QColor& a, const QColor& b);

// Whether the theme's windows are dark, their colour nearer black than white.
bool isDark(const QPalette& palette);

// `wanted` where it stands out from `background` by `needed`, else `fallback`.
QColor readable(const QColor& wanted, const QColor& background, const QColor& fallback,
                double needed = textContrast);

// A shade of `wanted`'s hue that stands out by `needed` from every one of `backgrounds`: `wanted`
// itself where it does, else the shade nearest to it that does, else the one that stands out
// best from the least distinct of them.
QColor markColour(const QColor& wanted, std::initializer_list<QColor> backgrounds,
                  double needed = markContrast);

// Whether the outlines and marks of controls must stand out from the window's colour by
// `markContrast`, drawn plainer where the style draws them fainter: under a dark theme, where
// a style's shades of the window's colour all but vanish, and under a style of high contrast.
// A light theme keeps its style's look.
bool marksMustStandOut(const QWidget& widget);
// The colour for such an outline or mark: a shade of the theme's mid colour that stands out,
// smoothed at its edges as it is drawn.
QColor plainMarkColour(const QPalette& palette);

// A dark theme's highlight can be too dark to show the focus mark that the style draws from it;
// the window then gets a lighter one of the same hue, now and whenever the theme changes.
void keepFocusVisible(QWidget& window);

} // namespace Legibility
