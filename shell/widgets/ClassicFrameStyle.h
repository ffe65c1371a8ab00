#pragma once

#include <QProxyStyle>

// Frames in the classic manner: a thin line in the palette's mid colour with rounded corners,
// the caption set into the top line near the left, and the whole inside left to the contents,
// which lie where the window's layout puts them. Given to the frames alone, over whatever
// style the application has. A style sheet could say as much, but it is parsed and matched
// against every control of the window before the window first shows.
class ClassicFrameStyle final : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
};
