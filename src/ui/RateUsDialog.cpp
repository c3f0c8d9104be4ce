/*
 * Connects the rate-us manager to the dialog object of the scene. Enabling the component fills the
 * manager's callback and disabling it empties the callback; in between, the manager can open the
 * dialog through Show, and either button ends in Close.
 */
#include "ui/RateUsDialog.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "progress/RateUsManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void RateUsDialog::Reflect(TypeBuilder<RateUsDialog>& t) {
    t.PELLMOOR_FIELD(rateUsManager)
        .PELLMOOR_FIELD(dialog)
        .Method("Show", &RateUsDialog::Show)
        .Method("OnRateClick", &RateUsDialog::OnRateClick)
        .Method("Close", &RateUsDialog::Close);
}

void RateUsDialog::OnEnable() {
    if (!rateUsManager) return;
    // The manager outlives the scene: it calls back through a checked handle.
    Ref<RateUsDialog> self(this);
    rateUsManager->ShowRateUsDialog = [self] {
        if (self) self->Show();
    };
}

void RateUsDialog::OnDisable() {
    if (rateUsManager) rateUsManager->ShowRateUsDialog = nullptr;
}

void RateUsDialog::Show() {
    // The manager is told of the showing even when no dialog object is set.
    if (rateUsManager) rateUsManager->OnRateUsUIShow();
    if (dialog) dialog->SetActive(true);
}

void RateUsDialog::OnRateClick() {
    // The dialog closes whatever comes of this call, as no result is looked at.
    if (rateUsManager) rateUsManager->RateUsFromPopup();
    Close();
}

void RateUsDialog::Close() {
    if (dialog) dialog->SetActive(false);
}

bool RateUsDialog::IsOpen() const { return dialog && dialog->activeSelf(); }

}  // namespace Pellmoor::Splashfin
