#pragma once

#include <algorithm>
#include <array>
#include <bit>

namespace Quorvalette::BigEndian {

static_assert(std::endian::native == std::endian::little);

/// Reverses the bytes of a number. A float goes through its bit pattern, never its value.
template <typename Number>
    requires std::is_arithmetic_v<Number>
constexpr Number Swap(Number value) {
    auto bytes = std::bit_cast<std::array<std::byte, sizeof(Number)>>(value);
    std::ranges::reverse(bytes);
    return std::bit_cast<Number>(bytes);
}

}  // namespace Quorvalette::BigEndian
