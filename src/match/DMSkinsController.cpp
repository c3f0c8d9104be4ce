/*
 * Dresses every registered agent before or during a match. ApplySkins works out the player's skin
 * and colour from the profile, collects the agents and their ids, and hands both to ChooseLooks.
 * That function runs one LookDrawer for all the bots, so that each draw knows which colours
 * earlier draws and the player have taken. The looks come back in the order of the ids and are put
 * on the agents by index. They hold plain pointers into the skin list and the colour catalogue, so
 * both must stay alive until the last agent is dressed.
 */
#include "match/DMSkinsController.h"

#include <algorithm>
#include <string>

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchController.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "progress/MaterialsCollection.h"
#include "progress/PlayerData.h"
#include "progress/SkinsCollection.h"
#include "progress/UnitMaterialData.h"
#include "progress/UnitSkinBehaviour.h"
#include "services/ColourBlindMode.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DMSkinsController::Reflect(TypeBuilder<DMSkinsController>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(agentsController)
        .PELLMOOR_FIELD(materialsCollection)
        .PELLMOOR_FIELD(skinsCollection)
        .PELLMOOR_FIELD(colourBlindMaterials)
        .Method("ApplySkins", &DMSkinsController::ApplySkins);
}

void DMSkinsController::SetMaterialsCollection(MaterialsCollection* value) {
    materialsCollection = Ref<MaterialsCollection>(value);
}

UnitMaterialData* DMSkinsController::PlayerColour(const UnitSkinData* playerSkin, const MaterialsCollection* materials,
                                                  int torsoMaterialId) {
    // A skin with its own colour decides the matter before the stored id is looked at, so a bad id
    // goes unreported here.
    if (playerSkin && playerSkin->unitMaterialData) return playerSkin->unitMaterialData.get();
    // A missing catalogue counts as an empty one. This test also guarantees that entry 0 exists
    // for the fallback below.
    if (!materials || materials->materials.empty()) {
        Log::Error("DMSkinsController: the colour catalogue is empty; the player keeps its template colour");
        return nullptr;
    }
    const int count = static_cast<int>(materials->materials.size());
    // With 3 colours the valid ids are 0 to 2, so a stored 5 or -1 is logged and gives colour 0.
    if (torsoMaterialId < 0 || torsoMaterialId >= count) {
        Log::Error("DMSkinsController: stored colour id " + std::to_string(torsoMaterialId) +
                   " is outside the colour catalogue (0 … " + std::to_string(count - 1) + "); colour 0 is used");
        torsoMaterialId = 0;
    }
    return materials->materials[static_cast<size_t>(torsoMaterialId)].get();
}

namespace {

// The bots' draw: working copies of the catalogues from which every colour
// family in use is struck out.
class LookDrawer {
public:
    // Keeps a reference to the skins, not a copy, so the caller's vector must outlive the drawer
    // and the looks it hands out. Empty colour entries are dropped here, which lets the later code
    // use the pointers without testing them.
    LookDrawer(const std::vector<UnitSkinData>& skins, const std::vector<Ref<UnitMaterialData>>& colours,
               const UnitMaterialData* playerColour)
        : _allSkins(skins), _playerColour(playerColour) {
        for (const Ref<UnitMaterialData>& c : colours)
            if (c) _allColours.push_back(c.get());
        RefillSkins(false);
        RefillColours(false);
        // The refills leave the player's colour out unless nothing else exists. In that case they
        // take everything, and this strike empties the lists again, so the first bot's draw
        // refills them as a repeat and the shortage gets logged.
        if (playerColour) StrikeColour(playerColour->colorId);
    }

    // Draws a skin first, because a skin with its own colour settles the colour too; only a plain
    // skin takes one from the colour list. With colours 1, 2, 3, plain skins and a player in 2,
    // the first two bots get 1 and 3 in random order. A third finds the list empty, and it is
    // refilled with 1 and 3.
    DMSkinsController::AgentLook DrawBot() {
        DMSkinsController::AgentLook look;
        // The list runs empty once every skin in it carried its own colour and all of those were
        // struck. With an empty catalogue it stays empty and the look has no skin.
        if (_skins.empty()) RefillSkins(true);
        // The draw relies on the upper bound being exclusive, as the result is used directly as an
        // index. A plain skin stays in the list afterwards, so several bots can wear it in
        // different colours.
        if (!_skins.empty()) look.skin = _skins[static_cast<size_t>(Random::Range(0, static_cast<int>(_skins.size())))];
        if (look.skin && !look.skin->unitMaterialData && _colours.empty()) {
            // No free colour left: a skin that brings an unused colour of its
            // own keeps the colours distinct a while longer.
            std::vector<const UnitSkinData*> coloured;
            for (const UnitSkinData* s : _skins)
                if (s->unitMaterialData) coloured.push_back(s);
            if (!coloured.empty())
                look.skin = coloured[static_cast<size_t>(Random::Range(0, static_cast<int>(coloured.size())))];
        }
        if (look.skin && look.skin->unitMaterialData) {
            look.colour = look.skin->unitMaterialData.get();
        } else {
            // Reached only when the skin brings no colour, so bots in coloured skins never trigger
            // this refill.
            if (_colours.empty()) RefillColours(true);
            if (!_colours.empty()) {
                const auto index = static_cast<size_t>(Random::Range(0, static_cast<int>(_colours.size())));
                look.colour = _colours[index];
                _colours.erase(_colours.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
        // Also needed for a colour that came with a skin, since the colour list may hold an entry
        // with the same id.
        if (look.colour) StrikeColour(look.colour->colorId);
        return look;
    }

private:
    static bool HasColourId(const UnitMaterialData* c, int colorId) { return c && c->colorId == colorId; }

    // Strikes by colorId, not by pointer, and from both lists at once. If a bot takes colour 3
    // from the colour list, the skins whose own colour is 3 go too. Plain skins have no id to
    // match and stay.
    void StrikeColour(int colorId) {
        _skins.erase(std::remove_if(_skins.begin(), _skins.end(),
                                    [colorId](const UnitSkinData* s) {
                                        return HasColourId(s->unitMaterialData.get(), colorId);
                                    }),
                     _skins.end());
        _colours.erase(std::remove_if(_colours.begin(), _colours.end(),
                                      [colorId](const UnitMaterialData* c) { return HasColourId(c, colorId); }),
                       _colours.end());
    }

    // Starting over: everything but the player's colour when that leaves
    // something, else everything.
    void RefillSkins(bool repeat) {
        // A refill forgets the colours of earlier bots and keeps only the player's out. The other
        // list is left as it is.
        _skins.clear();
        for (const UnitSkinData& s : _allSkins)
            if (!_playerColour || !HasColourId(s.unitMaterialData.get(), _playerColour->colorId)) _skins.push_back(&s);
        if (_skins.empty())
            for (const UnitSkinData& s : _allSkins) _skins.push_back(&s);
        // The first fill passes false, and an empty catalogue has nothing to repeat, so neither is
        // reported.
        if (repeat && !_allSkins.empty()) ReportRepeat();
    }

    void RefillColours(bool repeat) {
        _colours.clear();
        for (UnitMaterialData* c : _allColours)
            if (!_playerColour || !HasColourId(c, _playerColour->colorId)) _colours.push_back(c);
        if (_colours.empty()) _colours = _allColours;
        if (repeat && !_allColours.empty()) ReportRepeat();
    }

    void ReportRepeat() {
        // One report per drawer, however many refills follow.
        if (_reported) return;
        _reported = true;
        Log::Error("DMSkinsController: fewer distinct colours than agents; bot colours repeat");
    }

    const std::vector<UnitSkinData>& _allSkins;
    // The full colour list without empty entries, kept as the source for refills.
    std::vector<UnitMaterialData*> _allColours;
    const UnitMaterialData* _playerColour;
    // What can still be drawn; these pointers lead into the caller's skin vector.
    std::vector<const UnitSkinData*> _skins;
    std::vector<UnitMaterialData*> _colours;
    bool _reported = false;
};

}  // namespace

std::vector<UnitSkinData> DMSkinsController::InColourBlindPalette(const std::vector<UnitSkinData>& skins) {
    // Works on a copy, so the shared catalogue keeps its normal colours. A skin without a colour,
    // or whose colour has no counterpart, passes through unchanged.
    std::vector<UnitSkinData> shown = skins;
    for (UnitSkinData& skin : shown)
        if (skin.unitMaterialData && skin.unitMaterialData->colourBlindColour)
            skin.unitMaterialData = skin.unitMaterialData->colourBlindColour;
    return shown;
}

std::vector<DMSkinsController::AgentLook> DMSkinsController::ChooseLooks(const std::vector<int>& agentIds,
                                                                          AgentLook player,
                                                                          const std::vector<UnitSkinData>& skins,
                                                                          const std::vector<Ref<UnitMaterialData>>& colours) {
    LookDrawer drawer(skins, colours, player.colour);
    std::vector<AgentLook> looks;
    looks.reserve(agentIds.size());
    // The player's look is copied as given and not drawn. The drawer learned its colour at
    // construction, so the position of id 0 in the list makes no difference to the bots.
    for (int id : agentIds) looks.push_back(id == 0 ? player : drawer.DrawBot());
    return looks;
}

void DMSkinsController::ApplySkins() {
    if (!agentsController) {
        Log::Error("DMSkinsController '" + name() + "': no registry (agentsController) is set");
        return;
    }
    static const std::vector<UnitSkinData> kNoSkins;
    static const std::vector<Ref<UnitMaterialData>> kNoColours;
    // The colour-blind palette replaces the catalogue for this match only:
    // the profile keeps its chosen colour id, which shows as its counterpart.
    const bool colourBlind =
        ColourBlindMode::IsEnabled() && colourBlindMaterials && !colourBlindMaterials->materials.empty();
    // Must live to the end of the function, because the bots' looks point into it.
    const std::vector<UnitSkinData> shownSkins =
        colourBlind && skinsCollection ? InColourBlindPalette(skinsCollection->skins) : std::vector<UnitSkinData>();
    const std::vector<UnitSkinData>& skins =
        colourBlind ? shownSkins : (skinsCollection ? skinsCollection->skins : kNoSkins);
    const MaterialsCollection* catalogue = colourBlind ? colourBlindMaterials.get() : materialsCollection.get();
    const std::vector<Ref<UnitMaterialData>>& colours = catalogue ? catalogue->materials : kNoColours;

    AgentLook player;
    const int skinId = playerData ? playerData->CurrentSkinId : 0;
    const int colourId = playerData ? playerData->TorsoMaterialId : 0;
    // Taken from the normal catalogue even when the aid is on; the palette version of its colour
    // is chosen in the next step.
    player.skin = skinsCollection ? skinsCollection->GetSkinById(skinId) : nullptr;
    // The stored id is an index into the normal catalogue, so the colour is looked up there and
    // translated afterwards. This has to come before the bots draw, as they avoid the colorId of
    // the translated colour.
    player.colour = ColourBlindMode::InMatch(PlayerColour(player.skin, materialsCollection.get(), colourId));

    std::vector<int> ids;
    std::vector<DeathMatchAgent*> agents;
    for (const auto& [id, agent] : agentsController->GetAgents()) {
        // Skipping an empty entry in both lists keeps ids, agents and looks in step.
        if (!agent) continue;
        ids.push_back(id);
        agents.push_back(agent.get());
    }
    const std::vector<AgentLook> looks = ChooseLooks(ids, player, skins, colours);
    for (size_t i = 0; i < agents.size(); ++i) {
        GameObject* go = agents[i]->gameObject();
        if (looks[i].skin)
            if (auto* skin = go->GetComponentInChildren<UnitSkinBehaviour>(true)) skin->ApplySkin(*looks[i].skin);
        if (looks[i].colour)
            if (DeathMatchAgentMaterial* material = agents[i]->GetAgentMaterial()) material->SetMaterialData(looks[i].colour);
    }
}

}  // namespace Pellmoor::Splashfin
