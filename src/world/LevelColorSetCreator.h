#pragma once
#include <string>

#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Splashfin {

// Settings of the editor tool that builds colour sets from a text: the text
// resource's name and the folder the sets go to. Nothing reads it at run time.
class LevelColorSetCreator : public Platform::ScriptableObject {
    PELLMOOR_OBJECT(LevelColorSetCreator, Platform::ScriptableObject)
public:
    static void Reflect(Platform::TypeBuilder<LevelColorSetCreator>& t);

    std::string sourceText;
    std::string outputFolder;
};

}  // namespace Pellmoor::Splashfin
