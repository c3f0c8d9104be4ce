#pragma once
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class DeathMatchController;
class MaterialsCollection;
class PlayerData;
class SkinsCollection;
class UnitMaterialData;
struct UnitSkinData;

// Dresses the agents of a match: the player keeps its own skin and colour,
// every bot gets a skin and a colour of its own, so that no two agents share
// a colour (while the catalogue has enough of them).
class DMSkinsController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DMSkinsController, Platform::ScriptableObject)
public:
    struct AgentLook {
        const UnitSkinData* skin = nullptr;
        UnitMaterialData* colour = nullptr;
    };

    static void Reflect(Platform::TypeBuilder<DMSkinsController>& t);

    Platform::Ref<PlayerData> playerData;
    Platform::Ref<DeathMatchController> agentsController;
    Platform::Ref<MaterialsCollection> materialsCollection;
    Platform::Ref<SkinsCollection> skinsCollection;
    // The colour-blind palette the bots draw from while the colour-blind aid
    // is on (the player and coloured skins wear their counterparts in it).
    Platform::Ref<MaterialsCollection> colourBlindMaterials;

    // Draws anew for the bots and puts skin and colour on every registered
    // agent.
    void ApplySkins();
    void SetMaterialsCollection(MaterialsCollection* value);

    // The player's colour: the worn skin's own colour when it has one, else
    // the catalogue entry `torsoMaterialId`; an id outside the catalogue
    // reads as 0 (logged). Null only for an empty catalogue.
    static UnitMaterialData* PlayerColour(const UnitSkinData* playerSkin, const MaterialsCollection* materials,
                                          int torsoMaterialId);
    // One look per id, in order: id 0 gets `player`; every other id draws a
    // skin, and a colour unless the skin carries its own, from what no agent
    // wears yet. With fewer distinct colours (or skins) than agents the
    // drawing starts over on the whole catalogue, so colours repeat (logged
    // once per call) rather than running out.
    // The skins as a match shows them while the colour-blind aid is on: a
    // skin's own colour replaced by its counterpart in the palette.
    static std::vector<UnitSkinData> InColourBlindPalette(const std::vector<UnitSkinData>& skins);
    static std::vector<AgentLook> ChooseLooks(const std::vector<int>& agentIds, AgentLook player,
                                              const std::vector<UnitSkinData>& skins,
                                              const std::vector<Platform::Ref<UnitMaterialData>>& colours);
};

}  // namespace Pellmoor::Splashfin
