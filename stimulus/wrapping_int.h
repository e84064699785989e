#pragma once

// The drawing arithmetic is 32-bit two's complement that wraps, as the figures have always been
// computed; these helpers give that result without signed overflow.

#include <cstdint>

namespace kestrin {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

constexpr std::int32_t WrapNeg(std::int32_t a) {
    return WrapSub(0, a);
}

// The low 32 bits of a 64-bit value, as an integer assignment keeps them.
constexpr std::int32_t LowWord(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(v)));
}

// Round(v / 2), ties to even: exact for every 32-bit v.
constexpr std::int32_t RoundHalf(std::int32_t v) {
    const std::int32_t floorHalf = v >> 1;  // arithmetic shift: floor for negatives too
    if ((v & 1) == 0) {
        return floorHalf;
    }
    // v / 2 lies exactly between floorHalf and floorHalf + 1: take the even one.
    return (floorHalf & 1) == 0 ? floorHalf : floorHalf + 1;
}

}  // namespace kestrin
