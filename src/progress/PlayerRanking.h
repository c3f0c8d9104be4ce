#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class TemplatesList;

// The ladder of ranks the player's experience places them in; the index in
// `ranks` is the rank id. A rank's `exp` is its width: the experience it
// takes to pass through it.
class PlayerRanking : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(PlayerRanking, Platform::ScriptableObject)
public:
    struct Rank {
        std::string name;
        std::string textKey;
        int exp = 0;
        int enterExp = 0;
        int iconId = 0;
        int winExp = 0;
        PELLMOOR_RECORD(Rank)
        static void Reflect(Platform::TypeBuilder<Rank>& t);
    };

    static void Reflect(Platform::TypeBuilder<PlayerRanking>& t);

    std::string sourceFile;  // not read at run time
    std::vector<Rank> ranks;
    Platform::Ref<TemplatesList> iconsList;

    // Walks the ladder with `exp`: the rank it ends in, the experience gained
    // inside it and its id; past the top, the last rank with remainder 0.
    // An empty ladder gives a default rank with id 0.
    const Rank& GetRankByExp(int exp, int& expRemainder, int& rankId) const;
    // `id` clamped to 0 … GetMaxRank().
    const Rank& GetRankById(int id) const;
    int GetMaxRank() const { return static_cast<int>(ranks.size()) - 1; }
};

}  // namespace Pellmoor::Splashfin
