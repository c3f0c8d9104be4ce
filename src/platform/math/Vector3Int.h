/*
 * Holds three ints that start at zero and compare exactly, member by member, even in constant
 * expressions.
 */
#pragma once

namespace Pellmoor::Platform {

// Three integers.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}
    constexpr bool operator==(const Vector3Int&) const = default;
};

}  // namespace Pellmoor::Platform
