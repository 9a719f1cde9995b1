/*
 * Shades a window-sized colour layer by giving its four corners their own colours. The factories
 * store the two end colours and the direction, and cornerColors() turns them into blend factors,
 * tinted and faded by the node's displayed colour and opacity.
 */
#include "engine/render/LayerGradient.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"

namespace engine {

RefPtr<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.f, -1.f));
}

RefPtr<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    RefPtr<LayerGradient> l(new LayerGradient());
    Size win = Director::getInstance()->getWinSize();
    if (!l->initWithColor(Color4B(255, 255, 255, 255), win.width, win.height)) return nullptr;
    l->start_ = start;
    l->end_ = end;
    l->setVector(vector);
    return l;
}

void LayerGradient::setVector(const Vec2& vector) {
    if (vector.x == 0.f && vector.y == 0.f) return;
    vector_ = vector;
}

void LayerGradient::cornerColors(Color4F corners[4]) const {
    Vec2 d = vector_.normalized();
    // Corners in a square of side 2 centred on the layer, so any aspect ratio behaves alike.
    const Vec2 at[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    // The projection is scaled by reach. For the default vector (0, -1) the top corners get 0.5 -
    // 0.5 / 1 = 0 (start) and the bottom ones 1 (end); uncompressed, reach is 1.414 and they get
    // about 0.15 and 0.85.
    float reach = compressed_ ? std::fabs(d.x) + std::fabs(d.y) : std::sqrt(2.f);
    Color4F s(start_), e(end_);
    const Color3B& tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.f;
    for (int i = 0; i < 4; ++i) {
        float t = std::clamp(0.5f + 0.5f * at[i].dot(d) / reach, 0.f, 1.f);
        corners[i] = Color4F(s.r + (e.r - s.r) * t, s.g + (e.g - s.g) * t, s.b + (e.b - s.b) * t,
                             (s.a + (e.a - s.a) * t) * opacity);
        corners[i].r *= tint.r / 255.f;
        corners[i].g *= tint.g / 255.f;
        corners[i].b *= tint.b / 255.f;
    }
}

} // namespace engine
