#pragma once
#include <string>

#include "platform/core/FieldTypes.h"
#include "platform/ui/Graphic.h"

namespace Pellmoor::Platform {

class Sprite;

PELLMOOR_ENUM(ImageType, Simple, Sliced, Filled)

PELLMOOR_ENUM(FillMethod, Horizontal, Vertical, Radial360)

// A sprite (or a plain colour without one) stretched over the rectangle.
//
// Sliced keeps the sprite's border at its pixel size (times
// pixelsPerUnitMultiplier's inverse) and stretches the middle; borders
// shrink together when the rectangle is too small. Filled shows fillAmount
// (0..1) of the image: Horizontal from fillOrigin 0 left / 1 right,
// Vertical from 0 bottom / 1 top, Radial360 around the centre starting at
// fillOrigin 0 bottom, 1 right, 2 top, 3 left, clockwise unless
// fillClockwise is off. preserveAspect fits the sprite's aspect inside the
// rectangle (simple and filled images), placed by the pivot. In content the
// type field is "imageType" ("type" names the component).
class Image : public Graphic {
    PELLMOOR_OBJECT(Image, Graphic)
public:
    std::string sprite;  // a sprite name (see Sprite); empty: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int32_t fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    static void Reflect(TypeBuilder<Image>& t);

    // The sprite in use (null for a plain colour or an unknown name).
    const Sprite* activeSprite() const;
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh, float alpha) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    mutable std::string _resolvedName;
    mutable const Sprite* _resolved = nullptr;
};

}  // namespace Pellmoor::Platform
