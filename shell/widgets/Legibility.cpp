#include "shell/widgets/Legibility.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Legibility {

namespace {

double relativeLuminance(const QColor& colour) {
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The luminance that stands out equally from black and from white.
constexpr double midGrey = 0.18;

QColor focusHighlight(const QPalette& palette) {
    QColor highlight = palette.color(QPalette::Highlight);
    const QColor window = palette.color(QPalette::Window);
    // Only a dark window's highlight is lightened; a light theme's is left as it is.
    if (!isDark(palette)) return highlight;
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    highlight.getHslF(&hue, &saturation, &lightness, &alpha);
    while (contrast(highlight, window) < focusHighlightContrast && lightness < 1.0f) {
        lightness = std::min(1.0f, lightness + 0.02f);
        highlight.setHslF(hue, saturation, lightness, alpha);
    }
    return highlight.toRgb();
}

void setHighlight(QWidget& widget, const QColor& active, const QColor& inactive) {
    QPalette palette = widget.palette();
    if (palette.color(QPalette::Active, QPalette::Highlight) == active &&
        palette.color(QPalette::Inactive, QPalette::Highlight) == inactive)
        return;
    palette.setColor(QPalette::Active, QPalette::Highlight, active);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, inactive);
    widget.setPalette(palette);
}

// Each control is given the highlight, not just the window: under a style sheet the controls
// take their palettes from the application's when they are polished, not from their window.
void applyFocusHighlight(QWidget& window) {
    QPalette theme = QApplication::palette(&window);
    theme.setCurrentColorGroup(QPalette::Active);
    const QColor active = focusHighlight(theme);
    theme.setCurrentColorGroup(QPalette::Inactive);
    const QColor inactive = focusHighlight(theme);
    setHighlight(window, active, inactive);
    for (QWidget* control : window.findChildren<QWidget*>())
        setHighlight(*control, active, inactive);
}

// Follows the theme, and comes again once the controls are polished, as the window is shown.
class FocusHighlightKeeper : public QObject {
public:
    explicit FocusHighlightKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::Show))
            applyFocusHighlight(window_);
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

double contrast(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isDark(const QPalette& palette) {
    return relativeLuminance(palette.color(QPalette::Window)) < midGrey;
}

bool marksMustStandOut(const QWidget& widget) {
    return isDark(widget.palette()) ||
           widget.style()->name().contains(QLatin1String("highcontrast"), Qt::CaseInsensitive);
}

QColor plainMarkColour(const QPalette& palette) {
    // With room to spare: a line a pixel wide, smoothed, shows lighter than its colour.
    return markColour(palette.color(QPalette::Mid), {palette.color(QPalette::Window)},
                      textContrast);
}

QColor markColour(const QColor& wanted, std::initializer_list<QColor> backgrounds, double needed) {
    auto leastContrast = [&](const QColor& colour) {
        double least = 21;
        for (const QColor& background : backgrounds)
            least = std::min(least, contrast(colour, background));
        return least;
    };
    if (leastContrast(wanted) >= needed) return wanted;
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    wanted.toHsl().getHslF(&hue, &saturation, &lightness, &alpha);
    // Judged as painted, in whole steps of each channel.
    auto shade = [&](float l) {
        return QColor::fromRgba(QColor::fromHslF(hue, saturation, l, alpha).rgba());
    };
    // Outwards from the wanted lightness, a step at a time either way.
    QColor best = wanted;
    double bestContrast = leastContrast(wanted);
    constexpr float step = 0.005f;
    for (float distance = step; distance <= 1.0f; distance += step) {
        for (const float l : {lightness - distance, lightness + distance}) {
            if (l < 0.0f || l > 1.0f) continue;
            const QColor candidate = shade(l);
            const double c = leastContrast(candidate);
            if (c >= needed) return candidate;
            if (c > bestContrast) {
                best = candidate;
                bestContrast = c;
            }
        }
    }
    return best;
}

QColor readable(const QColor& wanted, const QColor& background, const QColor& fallback,
                double needed) {
    return contrast(wanted, background) >= needed ? wanted : fallback;
}

void keepFocusVisible(QWidget& window) {
    applyFocusHighlight(window);
    new FocusHighlightKeeper(window);
}

} // namespace Legibility
