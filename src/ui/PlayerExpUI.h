#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/SmoothValue.h"

namespace Pellmoor::Platform {
class Text;
}

namespace Pellmoor::Splashfin {

class PlayerRankUI;
class PlayerRanking;
class SimpleSlider;

// An experience bar with the rank badge. A change of experience plays as
// one or two fills: inside one rank from the old to the new amount; across
// ranks up to the end of the old rank, then from 0 in the new one. The
// label reads "{amount}/{rank width}".
class PlayerExpUI : public Platform::Behaviour, public SmoothValue::IListener {
    PELLMOOR_OBJECT(PlayerExpUI, Platform::Behaviour)
public:
    struct PlayerExpTask {
        int startExp = 0;
        int targetExp = 0;
        int maxExp = 0;
        int rankId = 0;
    };

    static void Reflect(Platform::TypeBuilder<PlayerExpUI>& t);

    Platform::Ref<PlayerRanking> ranking;
    Platform::Ref<PlayerRankUI> playerRankUI;  // may be empty
    Platform::Ref<SmoothValue> value;          // drives the fill
    Platform::Ref<SimpleSlider> valueSlider;
    Platform::Ref<Platform::Text> valueLabel;
    int debugOldExp = 0;  // editor aids, no effect on play
    int debugNewExp = 0;

    void SetExp(int newExp, bool animate);
    void OnValueChanged(float v) override;

    const std::vector<PlayerExpTask>& Tasks() const { return _tasks; }
    int MaxExp() const { return _maxExp; }

private:
    void StartTask(PlayerExpTask task);
    void NextTask();

    bool _starting = false;
    int _oldValue = -1;
    // The rank width the label was last written with: a new width rewrites
    // the label even when the amount reads the same.
    int _oldMax = -1;
    int _prevExp = -1;
    int _maxExp = 0;
    std::vector<PlayerExpTask> _tasks;
};

}  // namespace Pellmoor::Splashfin
