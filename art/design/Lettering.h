#pragma once

#include <QPainterPath>
#include <QString>

namespace art {

// `text` set in a bold sans (DejaVu Sans when installed, else the system's sans) as an outline
// whose capitals are one unit tall, with their top on y = 0 and the ink centred on x = 0.
// `squeeze` narrows each letter and `gap` is the space between letters' ink, in cap heights.
// Not cached: callers build what they need once.
QPainterPath capitals(const QString& text, qreal squeeze = 1.0, qreal gap = 0.0);

} // namespace art
