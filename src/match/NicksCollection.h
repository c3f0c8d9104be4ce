#pragma once
#include <string>
#include <vector>

#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// The pool of bot names (also the filler rows of the leaderboard).
class NicksCollection : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(NicksCollection, Platform::ScriptableObject)
public:
    static constexpr const char* kFallbackNick = "Bot";

    static void Reflect(Platform::TypeBuilder<NicksCollection>& t);

    // Name of the text the names were authored from; not read at run time.
    std::string sourceText;
    std::vector<std::string> nicks;

    // A uniformly random name of the pool. An empty pool is logged and
    // gives kFallbackNick.
    std::string GetRandomNick() const;
    // A uniformly random name of the pool that is not in `taken`, so a
    // board of names shows each once; when every name is taken (a pool
    // smaller than the board), any name of the pool.
    std::string GetRandomNickExcept(const std::vector<std::string>& taken) const;
};

}  // namespace Pellmoor::Splashfin
