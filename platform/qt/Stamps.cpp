#include "platform/qt/Stamps.h"

#include <bit>
#include <cstdint>

std::size_t Stamps::Hash::operator()(const Key& key) const {
    // The bits of each value, mixed; a stamp is looked up for every yellow card of a drag step.
    std::uint64_t h = std::uint64_t(key.shape);
    auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x9e3779b97f4a7c15ULL; };
    for (const double v : key.place)
        mix(std::bit_cast<std::uint64_t>(v));
    mix((std::uint64_t(std::uint32_t(key.block.width())) << 32) |
        std::uint32_t(key.block.height()));
    mix((std::uint64_t(key.colour) << 32) | key.under);
    mix(std::uint64_t(key.underStamp));
    return std::size_t(h ^ (h >> 29));
}

const QImage* Stamps::find(const Key& key) const {
    const auto found = stamps_.find(key);
    return found == stamps_.end() ? nullptr : &found->second;
}

const QImage& Stamps::keep(const Key& key, QImage stamp) {
    if (stamps_.size() >= bound) stamps_.clear();
    return stamps_.insert_or_assign(key, std::move(stamp)).first->second;
}
