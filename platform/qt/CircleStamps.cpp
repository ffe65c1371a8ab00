#include "platform/qt/CircleStamps.h"

#include <bit>
#include <cstdint>

std::size_t CircleStamps::Hash::operator()(const Key& key) const {
    // The bits of each value, mixed; a stamp is looked up for every yellow card of a drag step.
    std::uint64_t h = 0;
    for (const std::uint64_t v :
         {std::bit_cast<std::uint64_t>(key.fractionX), std::bit_cast<std::uint64_t>(key.fractionY),
          std::bit_cast<std::uint64_t>(key.radius), std::bit_cast<std::uint64_t>(key.penWidth),
          (std::uint64_t(key.colour) << 32) | key.under})
        h = (h ^ v) * 0x9e3779b97f4a7c15ULL;
    return std::size_t(h ^ (h >> 29));
}

const QImage* CircleStamps::find(const Key& key) const {
    const auto found = stamps_.find(key);
    return found == stamps_.end() ? nullptr : &found->second;
}

void CircleStamps::keep(const Key& key, QImage stamp) {
    if (stamps_.size() >= bound) stamps_.clear();
    stamps_.insert_or_assign(key, std::move(stamp));
}
