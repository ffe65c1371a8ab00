/*
 * Turns each painting call into one entry of a list, so tests can compare what was painted, and in
 * what order, without any pixels. Every drawing method goes through one recording step, which a
 * switch can turn off; sizes and colours are answered from fixed values either way.
 */
#pragma once

#include "platform/Picture.h"
#include "platform/PictureSurface.h"

#include <string>
#include <utility>
#include <vector>

// A picture surface that remembers every operation, in order, for tests to read.
struct Op {
    enum Kind { Clear, Picture, Line, Frame, Fill, Circle };

    // Whatever an operation does not use stays zero or empty, so two operations of one kind
    // compare equal on what they do use.
    Op(Kind kind, float x1 = 0, float y1 = 0, float x2 = 0, float y2 = 0, Colour colour = 0,
       std::string key = {})
        : kind(kind), x1(x1), y1(y1), x2(x2), y2(y2), colour(colour), key(std::move(key)) {}

    Kind kind;
    float x1, y1, x2, y2; // picture: x, y, width, height; circle: x, y, radius
    Colour colour;
    std::string key; // the picture's key

    // Coordinates are compared exactly, with no tolerance for rounding.
    bool operator==(const Op&) const = default;
};

class RecordingSurface final : public PictureSurface {
public:
    // In twips: at 15 to the pixel, the default is 601 by 401 pixels.
    RecordingSurface(float width = 9015, float height = 6015) : width_(width), height_(height) {}

    static constexpr Colour back = rgb(240, 240, 240);
    static constexpr Colour fore = rgb(1, 2, 3);

    float width() const override { return width_; }
    float height() const override { return height_; }
    Colour backColor() const override { return back; }
    Colour foreColor() const override { return fore; }

    // Clearing is recorded like any other operation and leaves the earlier entries in place.
    void clear() override { record(Op::Clear); }
    void paintPicture(const ::Picture& p, float x, float y, float w, float h) override {
        record(Op::Picture, x, y, w, h, 0, p.key);
    }
    void drawLine(float x1, float y1, float x2, float y2, Colour c) override {
        record(Op::Line, x1, y1, x2, y2, c);
    }
    void drawFrame(float x1, float y1, float x2, float y2, Colour c) override {
        record(Op::Frame, x1, y1, x2, y2, c);
    }
    void fillRect(float x1, float y1, float x2, float y2, Colour c) override {
        record(Op::Fill, x1, y1, x2, y2, c);
    }
    void drawCircle(float x, float y, float r, Colour c) override {
        // The radius goes into x2, and y2 stays 0.
        record(Op::Circle, x, y, r, 0, c);
    }

    std::vector<Op> ops;
    // Off, the surface only measures: long random games need no memory of every paint.
    bool recording = true;

private:
    // The arguments are those of Op's constructor, and the entry is built in place only while
    // recording is on.
    template <typename... Args> void record(Args&&... args) {
        if (recording) ops.emplace_back(std::forward<Args>(args)...);
    }

    float width_;
    float height_;
};
