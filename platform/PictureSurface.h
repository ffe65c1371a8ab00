#pragma once

#include "platform/Colour.h"

struct Picture;

// A surface that keeps what is painted on it, measured in twips (15 to a logical pixel).
// Rectangles and frames are given by two opposite corners, both inside the shape.
class PictureSurface {
public:
    virtual ~PictureSurface() = default;

    // Outer size, border included, in twips.
    virtual float width() const = 0;
    virtual float height() const = 0;
    virtual Colour backColor() const = 0;
    virtual Colour foreColor() const = 0;

    // Fills the whole surface with its background colour.
    virtual void clear() = 0;
    // Paints the picture stretched into the rectangle with top-left (x, y) and the given size.
    virtual void paintPicture(const Picture& picture, float x, float y, float width,
                              float height) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, Colour colour) = 0;
    virtual void drawFrame(float x1, float y1, float x2, float y2, Colour colour) = 0;
    virtual void fillRect(float x1, float y1, float x2, float y2, Colour colour) = 0;
    virtual void drawCircle(float centreX, float centreY, float radius, Colour colour) = 0;
};
