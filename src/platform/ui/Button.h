#pragma once
#include "platform/assets/EventList.h"
#include "platform/ui/Selectable.h"

namespace Pellmoor::Platform {

// A selectable that raises onClick when clicked (left button or a finger)
// while interactable. punchScale > 0 gives a short scale bounce on click.
class Button : public Selectable, public IPointerClickHandler {
    PELLMOOR_OBJECT(Button, Selectable)
public:
    EventList onClick;
    float punchScale = 0.0f;

    static void Reflect(TypeBuilder<Button>& t);

    void OnPointerClick(PointerEventData& data) override;
    // Clicks the button from code (when active and interactable).
    void Press();
};

}  // namespace Pellmoor::Platform
