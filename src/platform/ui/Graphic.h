#pragma once
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiMesh.h"

namespace Pellmoor::Platform {

template <class T> class TypeBuilder;
class BaseMeshEffect;
class Canvas;
class RectTransform;

// Base of everything a canvas draws. A graphic fills its RectTransform; it
// is hit by pointers over its rectangle when raycastTarget is on (also when
// fully transparent). Selectables tint it through tint(), which multiplies
// the authored colour without replacing it.
class Graphic : public Behaviour {
    PELLMOOR_OBJECT(Graphic, Behaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    static void Reflect(TypeBuilder<Graphic>& t);
    void Awake() override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    const Color& tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    // Adds the graphic's quads; alpha is the canvas groups' alpha above it.
    virtual void PopulateMesh(UiMesh& mesh, float alpha) = 0;
    // True when a screen point (pixels) is over the graphic's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;
    // The effect that rewrites this graphic's vertices (set by the effect).
    BaseMeshEffect* meshEffect() const { return _meshEffect.get(); }
    void SetMeshEffect(BaseMeshEffect* effect);

    // Natural size in canvas units (layout groups use it); negative: none.
    virtual float preferredWidth() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }

protected:
    // The colour a vertex gets: colour x tint x alpha, premultiplied.
    static void SetColor(UiVertex& v, const Color& c);
    static UiVertex Vertex(const Matrix4x4& m, Vector2 local, Vector2 uv, const Color& color);

private:
    Color _tint = Color::white();
    Ref<BaseMeshEffect> _meshEffect;
};

}  // namespace Pellmoor::Platform
