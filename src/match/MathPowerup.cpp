/*
 * Settles at start what an arithmetic pickup is worth. Start draws an id, looks its definition up
 * in the settings, and only then writes the label and passes the id on, so a failed lookup changes
 * neither.
 */
#include "match/MathPowerup.h"

#include "match/Coin.h"
#include "match/PowerupsSettings.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void MathPowerup::Reflect(TypeBuilder<MathPowerup>& t) {
    t.PELLMOOR_FIELD(ids)
        .PELLMOOR_FIELD(powerup)
        .PELLMOOR_FIELD(mathLabel)
        .PELLMOOR_FIELD(settings);
}

std::string MathPowerup::LabelOf(int typeValue, float power) {
    using Type = PowerupsSettings::PowerupType;
    const char* sign = "";
    switch (static_cast<Type>(typeValue)) {
        case Type::MathPlus: sign = "+"; break;
        case Type::MathMinus: sign = "-"; break;
        case Type::MathMultiply: sign = "x"; break;
        default: break;
    }
    std::string label(sign);
    // The cast drops the fraction: a MathPlus power of 10.7 reads "+10".
    label.append(std::to_string(static_cast<int>(power)));
    return label;
}

void MathPowerup::Start() {
    // Checked before the draw, because an empty list has no valid index.
    if (ids.empty()) {
        Log::Error("MathPowerup '" + name() + "': no power-up ids to draw from; the pickup keeps its own");
        return;
    }
    // An id listed twice is twice as likely to be drawn.
    const int id = ids[static_cast<size_t>(Random::Range(0, static_cast<int>(ids.size())))];
    // Missing settings end in the same error as an unknown id.
    const PowerupsSettings::PowerupData* data = settings ? settings->GetPowerupById(id) : nullptr;
    if (!data) {
        Log::Error("MathPowerup '" + name() + "': no power-up with id " + std::to_string(id));
        return;
    }
    if (mathLabel) mathLabel->text = LabelOf(static_cast<int>(data->powerupType), data->power);
    if (powerup) powerup->SetId(id);
}

}  // namespace Pellmoor::Splashfin
