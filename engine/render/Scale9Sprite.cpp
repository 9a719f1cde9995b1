/*
 * Builds a node that draws a picture as a three by three grid of stretched cells. The factories
 * load or take a texture and set default insets from its size; setCapInsets then keeps the insets
 * within the picture. On each draw the insets and the current content size give a four by four
 * grid of vertices, sent to the renderer as one indexed triangle list.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& path) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
    return texture ? createWithTexture(texture) : nullptr;
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& path, float left, float right, float top, float bottom) {
    RefPtr<Scale9Sprite> s = create(path);
    if (s) s->setCapInsets(left, right, top, bottom);
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        ELOGE("render", "9-slice sprite: no texture");
        return nullptr;
    }
    RefPtr<Scale9Sprite> s(new Scale9Sprite());
    return s->initWithTexture(texture) ? s : nullptr;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture) {
    if (!Node::init()) return false;
    // The texture has to be set before setCapInsets, which clamps against its size; without it all
    // four insets would become 0.
    texture_ = texture;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    Size size = texture->getContentSize();
    setCapInsets(size.width / 3.f, size.width / 3.f, size.height / 3.f, size.height / 3.f);
    setContentSize(size);
    return true;
}

// Left and top are clamped first and so take precedence: on a picture 30 wide, insets of 20 and 20
// become 20 and 10.
void Scale9Sprite::setCapInsets(float left, float right, float top, float bottom) {
    Size size = getOriginalSize();
    // Insets that overlap are cut back to meet in the middle.
    left_ = std::clamp(left, 0.f, size.width);
    right_ = std::clamp(right, 0.f, size.width - left_);
    top_ = std::clamp(top, 0.f, size.height);
    bottom_ = std::clamp(bottom, 0.f, size.height - top_);
}

void Scale9Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (!texture_) return;
    Size content = getContentSize();
    Size picture = getOriginalSize();
    if (content.width <= 0.f || content.height <= 0.f) return;
    // Caps shrink together when the size cannot hold them.
    float sx = left_ + right_ > content.width ? content.width / (left_ + right_) : 1.f;
    // With insets of 20 and 20 in a content width of 20, the factor is 0.5 and the columns fall at
    // 0, 10, 10 and 20, leaving an empty centre.
    float sy = top_ + bottom_ > content.height ? content.height / (top_ + bottom_) : 1.f;
    const float xs[4] = {0.f, left_ * sx, content.width - right_ * sx, content.width};
    const float ys[4] = {0.f, bottom_ * sy, content.height - top_ * sy, content.height};
    // Texture coordinates: v = 0 at the picture's top.
    const float us[4] = {0.f, left_ / picture.width, (picture.width - right_) / picture.width, 1.f};
    // Uses the unshrunk insets, so a shrunken cap still shows its whole part of the picture. It
    // starts at 1 because ys runs upwards from the bottom.
    const float vs[4] = {1.f, (picture.height - bottom_) / picture.height, top_ / picture.height, 0.f};
    uint8_t rgba[4];
    Renderer::nodeColor(*this, rgba);
    Vertex vertices[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            Vertex& v = vertices[j * 4 + i];
            v.x = xs[i], v.y = ys[j], v.u = us[i], v.v = vs[j];
            v.r = rgba[0], v.g = rgba[1], v.b = rgba[2], v.a = rgba[3];
        }
    uint32_t indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Each vertex row holds four entries, so the cell above is 4 further on: the centre
            // cell uses 5, 6, 9 and 10.
            uint32_t bl = static_cast<uint32_t>(j * 4 + i), br = bl + 1, tl = bl + 4, tr = bl + 5;
            uint32_t quad[6] = {bl, br, tl, tl, br, tr};
            for (uint32_t q : quad)
                indices[n++] = q;
        }
    renderer.drawTriangles({program_.get(), texture_.get(), blend_}, transform, vertices, 16, indices, 54);
}

} // namespace engine
