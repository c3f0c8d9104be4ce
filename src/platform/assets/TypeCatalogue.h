#pragma once
#include <string>

namespace Pellmoor::Platform {

// The registered types as content sees them, for `--list-types`: one entry
// a type (name, base, declaring header), its own fields with their types and
// defaults (a required reference is marked), and the operations that callback
// lists may call; then the records those fields hold. Defaults are read from
// a fresh instance, so they are the values a field left out of content keeps.
//
//   Coin : Behaviour  (src/match/Coin.h)
//     value: int = 1
//     coinsController: ref CoinsController = null  required
//     operations: Collect(), SetValue(int)
class TypeCatalogue {
public:
    static std::string Print();
};

}  // namespace Pellmoor::Platform
