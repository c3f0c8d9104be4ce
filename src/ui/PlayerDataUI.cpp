/*
 * Shows a profile's coins and follows their changes. ShowCurrencies writes the number and
 * subscribes; the profile then calls OnPlayerDataChanged, which writes again with counting and
 * bounces the counter. _listened outlives a disable, so OnEnable returns to the profile last
 * shown, which need not be playerData.
 */
#include "ui/PlayerDataUI.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "ui/SmoothValueLabel.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerDataUI::Reflect(TypeBuilder<PlayerDataUI>& t) {
    t.PELLMOOR_FIELD(coinsLabel)
        .PELLMOOR_FIELD(coinsObject)
        .PELLMOOR_FIELD(coinIcon)
        .PELLMOOR_FIELD(playerData);
}

void PlayerDataUI::ShowCurrencies(bool /*showPlus*/) {
    ShowCurrencies(playerData.get(), false);
    if (coinsObject) coinsObject->SetActive(true);
}

void PlayerDataUI::ShowCurrencies(PlayerData* data, bool animate) {
    if (!data) return;
    if (coinsLabel) coinsLabel->SetValue(static_cast<float>(data->Coins), animate);
    Listen(data);
}

void PlayerDataUI::OnPlayerDataChanged(PlayerData* data, PlayerData::DataType dataType, int amount) {
    if (dataType != PlayerData::DataType::Cash) return;
    ShowCurrencies(data, true);
    // Only the sign of the amount matters here: a gain gets the delayed bounce, while a loss or a
    // zero change bounces at once.
    BounceCoins(amount > 0);
}

void PlayerDataUI::BounceCoins(bool positiveAnimation) {
    if (!coinsObject) return;
    Transform* body = coinsObject->transform();
    // A bounce cut off midway leaves the body at an odd scale, so the old one is killed and the
    // scale reset before the new one starts. The three steps take 0.1 + 0.25 + 0.15 = 0.5 s and
    // end at unit scale.
    _coinS.Kill();
    body->SetLocalScale({1, 1, 1});
    _coinS = Tweens::NewSequence();
    _coinS.Append(Tweens::Scale(body, Vector3{0.95f, 0.9f, 1.0f}, 0.1f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(body, Vector3{1.05f, 1.1f, 1.0f}, 0.25f).SetEase(Ease::InOutSine))
        .Append(Tweens::Scale(body, Vector3{1.0f, 1.0f, 1.0f}, 0.15f).SetEase(Ease::OutBack));
    if (positiveAnimation) _coinS.SetDelay(kGainBounceDelay);
}

void PlayerDataUI::OnEnable() {
    if (!_resumeListening) return;
    _resumeListening = false;
    if (PlayerData* data = _listened.get()) ShowCurrencies(data, false);
}

void PlayerDataUI::OnDisable() {
    _coinS.Kill();
    // A counter that was never shown has no profile here, so enabling it subscribes to nothing.
    _resumeListening = static_cast<bool>(_listened);
    StopListening();
}

void PlayerDataUI::Listen(PlayerData* data) {
    // The old profile has to be left before _listened is overwritten, because StopListening finds
    // it through that field.
    if (_listened.get() != data) StopListening();
    _listened = Ref<PlayerData>(data);
    data->AddListener(this);
}

void PlayerDataUI::StopListening() {
    if (PlayerData* data = _listened.get()) data->RemoveListener(this);
}

}  // namespace Pellmoor::Splashfin
