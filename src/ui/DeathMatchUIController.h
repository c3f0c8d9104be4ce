#pragma once
#include <map>

#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

class DeathMatchAgent;
class DeathMatchUI;

// Where the match and the in-match display meet: the agent registry
// registers, unregisters and reports agents here, and the display's screen
// registers itself here.
//
// It keeps the agents the display knows and forwards every report to the
// gameplay screen that registered itself last (none: the reports are only
// kept). The operations are virtual so a stand-in display can listen in.
class DeathMatchUIController : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(DeathMatchUIController, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<DeathMatchUIController>& t);

    // Clears the agents (scene wiring, when the arena scene wakes).
    virtual void OnAwake();
    // The display that reports go to (it registers itself when initialised).
    void SetUI(DeathMatchUI* ui);
    DeathMatchUI* GetUI() const { return _deathMatchUI.get(); }
    // Stores the agent under its id, replacing an entry of the same id.
    virtual void RegisterAgent(DeathMatchAgent* agent);
    // Only when the id is known: removes it.
    virtual void UnregisterAgent(DeathMatchAgent* agent);
    virtual void OnAgentPowerChange(DeathMatchAgent* agent);
    // Every resolved head-on collision, before the kill is applied.
    virtual void OnKill(int winnerId, int loserId);
    // Hides the display when the finishing scene starts.
    virtual void OnFinalFightingSceneStart();

    const std::map<int, Platform::Ref<DeathMatchAgent>>& GetAgents() const { return _agents; }

private:
    Platform::Ref<DeathMatchUI> _deathMatchUI;
    std::map<int, Platform::Ref<DeathMatchAgent>> _agents;
};

}  // namespace Pellmoor::Splashfin
