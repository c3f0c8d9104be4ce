/*
 * Fills the strip that shows the levels of the current world, and places the pool objects on both
 * sides of it. Init reads the profile's CurrentWin, looks up the world that covers it, gives each
 * icon under the grid a level and a look, and then works out the side positions from the number of
 * levels. Without a profile, balance or matching world it logs an error and returns early.
 */
#include "ui/LevelsProgressUI.h"

#include <algorithm>

#include "match/GameBalance.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Formatter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PlayerData.h"
#include "services/LocalizationManager.h"
#include "services/TextKeys.h"
#include "ui/LevelIcon.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void LevelsProgressUI::Reflect(TypeBuilder<LevelsProgressUI>& t) {
    t.PELLMOOR_FIELD(currentPoolObject)
        .PELLMOOR_FIELD(nextPoolObject)
        .PELLMOOR_FIELD(currentPoolIcon)
        .PELLMOOR_FIELD(nextPoolIcon)
        .PELLMOOR_FIELD(grid)
        .PELLMOOR_FIELD(levelLabel)
        .PELLMOOR_FIELD(currentPoolWidth)
        .PELLMOOR_FIELD(nextPoolWidth)
        .PELLMOOR_FIELD(gameBalance)
        .PELLMOOR_FIELD(playerData)
        .Method("Init", &LevelsProgressUI::Init);
}

void LevelsProgressUI::Init() {
    if (!playerData || !gameBalance) {
        Log::Error("LevelsProgressUI: no profile or level balance; the level strip stays as authored");
        return;
    }
    const int currentWin = playerData->CurrentWin;
    if (levelLabel)
        levelLabel->text = Formatter::Format("{0} {1}", LocalizationManager::GetText(TextKeys::LEVEL), currentWin);

    const GameBalance::WorldBalance* current = gameBalance->GetWorldByLevelIndex(currentWin);
    if (!current) {
        Log::Error("LevelsProgressUI: no world covers level " + std::to_string(currentWin));
        return;
    }
    const int first = current->firstLevelIndex;
    const int last = current->lastLevelIndex;
    // The label shows the plain CurrentWin, while the icons are compared with this cycled index.
    const int cycled = gameBalance->GetCycledLevelIndex(currentWin);

    if (grid) {
        std::vector<LevelIcon*> icons = grid->gameObject()->GetComponentsInChildren<LevelIcon>(true);
        for (size_t i = 0; i < icons.size(); ++i) {
            // Icon i stands for level first + i; the sum is made in 64 bits so that it cannot
            // overflow an int.
            const long long level = static_cast<long long>(first) + static_cast<long long>(i);
            if (level > last) {
                icons[i]->gameObject()->SetActive(false);
                continue;
            }
            // An icon switched off by an earlier Init for a shorter world is needed again when the
            // new world is longer.
            icons[i]->gameObject()->SetActive(true);
            // For levels 11 to 15 and a cycled index of 13, 11 and 12 are completed, 13 is
            // current, and 14 and 15 are normal.
            const LevelIconState state = level < cycled    ? LevelIconState::Completed
                                         : level == cycled ? LevelIconState::Current
                                                           : LevelIconState::Normal;
            icons[i]->Init(state, false);
        }

        // Counts the gaps between the first and last icon, at least 3, so the side objects keep a
        // minimum distance on short strips.
        const float a = static_cast<float>(std::max(last - first, 3));
        // Half the distance between the centres of the outer icons: five levels and a cell plus
        // spacing of 100 give 200.
        const float h = (grid->cellSize.x + grid->spacing.x) * 0.5f * a;
        if (currentPoolObject) {
            Transform* cur = currentPoolObject->transform();
            const Vector3 p = cur->localPosition();
            // With h = 200 and widths of 80 and 60, the current pool object goes to x = -280 and
            // the next one to 200 + 70 = 270, both at the current object's height.
            cur->SetLocalPosition({-h - currentPoolWidth, p.y, p.z});
            if (nextPoolObject)
                nextPoolObject->transform()->SetLocalPosition({h + (currentPoolWidth + nextPoolWidth) * 0.5f, p.y, p.z});
        }
    }
}

}  // namespace Pellmoor::Splashfin
