#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class InputField;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class PlayerData;

// The player-name dialog: the input shows the stored name when the dialog
// opens; a name longer than maxNameLength characters (code points, never
// bytes, so a multi-byte letter is never split) is cut back as it is typed;
// the name is saved at the end of editing and on close (an empty name is
// not saved).
class PlayerNameDialog : public Platform::Behaviour {
    PELLMOOR_OBJECT(PlayerNameDialog, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PlayerNameDialog>& t);

    Platform::Ref<PlayerData> playerData;
    int maxNameLength = 25;
    Platform::Ref<Platform::InputField> inputField;
    // Labels elsewhere on the screen that show the name (rich text: the
    // name is written escaped, so typed markup shows as typed). May be empty.
    Platform::Ref<Platform::Text> nameLabel;

    void OnEnable() override;
    // Bound to the input's value changes.
    void OnValueChanged(const std::string& value);
    // Bound to the input's end of editing: saves the input's text.
    void OnEndEdit(const std::string& value);
    // Saves the name and closes the dialog.
    void Close();
    // Gives the input the keyboard.
    void OnButtonClick();
    // Opens the dialog.
    void Open();

    // The first `maxLength` characters of `value` (code points); a limit
    // below 1 keeps nothing.
    static std::string CutName(const std::string& value, int maxLength);
    // Shows the stored name in nameLabel, escaped.
    void RefreshNameLabel();

private:
    void SaveName();
};

}  // namespace Pellmoor::Splashfin
