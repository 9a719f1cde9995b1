/*
 * Fills a node's rectangle with colour through one untextured quad. The colour and opacity are
 * stored in the node itself, and draw() reads them back through cornerColors(), which a subclass
 * can override to vary the corners.
 */
#include "engine/render/LayerColor.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

RefPtr<LayerColor> LayerColor::create() {
    RefPtr<LayerColor> l(new LayerColor());
    return l->init() ? l : nullptr;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    RefPtr<LayerColor> l(new LayerColor());
    return l->initWithColor(color, width, height) ? l : nullptr;
}

// Delegates to initWithColor with a transparent colour and the window's size; the create overloads
// that take a colour call initWithColor directly.
bool LayerColor::init() {
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

// Uses the displayed values, not the ones set, and gives the same straight colour to all four
// corners.
void LayerColor::cornerColors(Color4F corners[4]) const {
    const Color3B& c = getDisplayedColor();
    for (int i = 0; i < 4; ++i)
        corners[i] = Color4F(c, getDisplayedOpacity() / 255.f);
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    const Size& size = getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    Color4F corners[4];
    cornerColors(corners);
    const float xy[4][2] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const Color4F& c = corners[i];
        quad[i].x = xy[i][0];
        quad[i].y = xy[i][1];
        // No texture is bound, so every corner can share one coordinate.
        quad[i].u = quad[i].v = 0.5f;
        // Colour is multiplied by alpha to suit the premultiplied default blend: a channel of 200
        // at opacity 128 becomes 100.
        quad[i].r = static_cast<uint8_t>(std::lround(c.r * c.a * 255.f));
        quad[i].g = static_cast<uint8_t>(std::lround(c.g * c.a * 255.f));
        quad[i].b = static_cast<uint8_t>(std::lround(c.b * c.a * 255.f));
        quad[i].a = static_cast<uint8_t>(std::lround(c.a * 255.f));
    }
    renderer.drawQuads({program_.get(), nullptr, blend_}, transform, quad, 1);
}

} // namespace engine
