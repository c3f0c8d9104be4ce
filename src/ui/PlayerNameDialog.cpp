/*
 * Carries the player's name between the profile and the input field, cutting it to the limit on
 * the way in, while typing and on the way out. OnEnable loads it, and OnEndEdit and Close both
 * store it through SaveName, which then refreshes the label.
 */
#include "ui/PlayerNameDialog.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"
#include "progress/PlayerData.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlayerNameDialog::Reflect(TypeBuilder<PlayerNameDialog>& t) {
    t.PELLMOOR_FIELD(playerData)
        .PELLMOOR_FIELD(maxNameLength)
        .PELLMOOR_FIELD(inputField)
        .PELLMOOR_FIELD(nameLabel)
        .Method("OnValueChanged", &PlayerNameDialog::OnValueChanged)
        .Method("OnEndEdit", &PlayerNameDialog::OnEndEdit)
        .Method("Close", &PlayerNameDialog::Close)
        .Method("OnButtonClick", &PlayerNameDialog::OnButtonClick)
        .Method("Open", &PlayerNameDialog::Open);
}

std::string PlayerNameDialog::CutName(const std::string& value, int maxLength) {
    // Tested before the cast, since a negative limit would turn into a huge size_t and cut
    // nothing.
    if (maxLength <= 0) return {};
    return Utf8::Truncate(value, static_cast<size_t>(maxLength));
}

void PlayerNameDialog::OnEnable() {
    if (inputField && playerData) inputField->SetTextWithoutNotify(CutName(playerData->PlayerName, maxNameLength));
}

void PlayerNameDialog::OnValueChanged(const std::string& value) {
    // A text exactly at the limit passes: with 25, 25 characters stay and the 26th is cut.
    if (Utf8::Length(value) <= static_cast<size_t>(maxNameLength < 0 ? 0 : maxNameLength)) return;
    // Set without notification so that the correction does not call back into this method.
    if (inputField) inputField->SetTextWithoutNotify(CutName(value, maxNameLength));
}

void PlayerNameDialog::OnEndEdit(const std::string& /*value*/) { SaveName(); }

void PlayerNameDialog::Close() {
    SaveName();
    gameObject()->SetActive(false);
}

void PlayerNameDialog::OnButtonClick() {
    if (inputField) inputField->ActivateInputField();
}

void PlayerNameDialog::Open() { gameObject()->SetActive(true); }

void PlayerNameDialog::SaveName() {
    if (!playerData || !inputField) return;
    // Cut again here, so the stored length does not depend on OnValueChanged having run.
    playerData->SetPlayerName(CutName(inputField->text, maxNameLength));
    // The label is read from the profile, not the input, so it shows what was really stored.
    RefreshNameLabel();
}

void PlayerNameDialog::RefreshNameLabel() {
    if (nameLabel && playerData) nameLabel->text = RichText::Escape(playerData->PlayerName);
}

}  // namespace Pellmoor::Splashfin
