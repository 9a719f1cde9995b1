/*
 * Creates frames that describe a region of a texture. The shorter factories fill in defaults and
 * end in the full one, which refuses a null texture, so a frame starts out with a texture.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture) {
    // Checked here because the texture's size is read before the full factory could refuse it.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed region: no offset, and the original size equals the rectangle's.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                                   Size originalSize) {
    if (!texture) {
        ELOGE("render", "sprite frame without a texture refused");
        return nullptr;
    }
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    return f;
}

RefPtr<SpriteFrame> SpriteFrame::create(const std::string& path) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
    return texture ? createWithTexture(texture) : nullptr;
}

} // namespace engine
