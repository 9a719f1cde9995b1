/*
 * Shows a rectangle of a texture as one quad. The factories and setters that change the picture
 * store the texture, rectangle, rotation, trim offset and untrimmed size, then go through
 * updateQuad, which works out corners and texture coordinates ahead of time. Drawing just combines
 * those cached values with the node's current colour, so a change to any input of the quad must be
 * followed by updateQuad.
 */
#include "engine/render/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

RefPtr<Sprite> Sprite::create() {
    RefPtr<Sprite> s(new Sprite());
    return s->init() ? s : nullptr;
}

RefPtr<Sprite> Sprite::create(const std::string& path) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
    if (!texture) return nullptr;
    return createWithTexture(texture);
}

RefPtr<Sprite> Sprite::create(const std::string& path, const Rect& rect) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
    if (!texture) return nullptr;
    return createWithTexture(texture, rect);
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        ELOGE("render", "sprite: no texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) {
        ELOGE("render", "sprite: no texture");
        return nullptr;
    }
    RefPtr<Sprite> s(new Sprite());
    return s->initWithTexture(texture, rect, rotated) ? s : nullptr;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        ELOGE("render", "sprite: no sprite frame");
        return nullptr;
    }
    // Starts from an empty sprite; setSpriteFrame then supplies the texture, offset, rectangle and
    // size.
    RefPtr<Sprite> s = create();
    if (s) s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        ELOGE("render", "sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!init()) return false;
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::setTexture(const std::string& path) {
    RefPtr<Texture2D> texture = TextureCache::getInstance()->addImage(path);
    if (!texture) return false;
    texture_ = texture;
    // setTextureRect leaves the offset alone, so one left by an earlier trimmed frame would shift
    // the new picture.
    frameOffset_ = Vec2::ZERO;
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()), false, texture->getContentSize());
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Has to be read before texture_ is replaced. The quad is rebuilt even when the rectangle
    // stays, because texture coordinates depend on the texture's size: a right edge at 64 is u =
    // 0.5 on a texture 128 wide, but 0.25 on one 256 wide.
    bool hadRect = texture_ || rect_.size.width > 0.f || rect_.size.height > 0.f;
    texture_ = texture;
    if (!hadRect && texture)
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    else
        updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Texture and frameOffset_ must already hold their new values, as updateQuad reads both. The
// content size is the untrimmed size, so trimmed frames of one animation keep the same anchor and
// layout.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rotated_ = rotated;
    untrimmedSize_ = untrimmedSize;
    setContentSize(untrimmedSize);
    updateQuad();
}

// A null frame is ignored and the sprite keeps what it shows.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    frameOffset_ = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        ELOGE("render", "sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

// Makes a new frame object on each call, so compare by content, not by pointer. Flips are not
// carried over.
RefPtr<SpriteFrame> Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    return SpriteFrame::createWithTexture(texture_, rect_, rotated_, frameOffset_, untrimmedSize_);
}

// Compares texture and rectangle; rotation, offset and untrimmed size play no part.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::setFlippedX(bool flipped) {
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    flippedY_ = flipped;
    updateQuad();
}

void Sprite::updateQuad() {
    // The quad sits inside the untrimmed picture, moved by the frame's offset.
    float w = rect_.size.width, h = rect_.size.height;
    // A 60 by 40 region of a 100 by 80 picture with offset (5, -10) starts at (20 + 5, 20 - 10) =
    // (25, 10) and ends at (85, 50).
    float x0 = (untrimmedSize_.width - w) * 0.5f + frameOffset_.x;
    float y0 = (untrimmedSize_.height - h) * 0.5f + frameOffset_.y;
    float x1 = x0 + w, y1 = y0 + h;
    corners_[0][0] = x0, corners_[0][1] = y0;
    corners_[1][0] = x1, corners_[1][1] = y0;
    corners_[2][0] = x0, corners_[2][1] = y1;
    corners_[3][0] = x1, corners_[3][1] = y1;

    // Without a texture the divisor is 1; the coordinates are then placeholders, since draw
    // returns early.
    float tw = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1.f;
    float th = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1.f;
    // A rotated region is stored turned clockwise: its width runs down the texture.
    float rw = rotated_ ? h : w, rh = rotated_ ? w : h;
    // A rotated 60 by 40 region at (10, 20) covers 40 by 60 texels. In a 200 by 100 texture, u
    // runs from 0.05 to 0.25 and v from 0.2 to 0.8.
    float u0 = rect_.origin.x / tw, u1 = (rect_.origin.x + rw) / tw;
    float v0 = rect_.origin.y / th, v1 = (rect_.origin.y + rh) / th;
    // Picture-space corners (left, right, top, bottom) in picture coordinates, then flips.
    float l = 0.f, r = 1.f, t = 0.f, b = 1.f;
    // Swapping in picture coordinates, before rotation is applied, makes a flip mirror what is
    // seen on screen, whichever way the region is stored.
    if (flippedX_) std::swap(l, r);
    if (flippedY_) std::swap(t, b);
    const float picture[4][2] = {{l, b}, {r, b}, {l, t}, {r, t}}; // bl, br, tl, tr
    for (int i = 0; i < 4; ++i) {
        float px = picture[i][0], py = picture[i][1]; // 0..1 across, 0..1 down
        // The unflipped bottom-left corner has px 0 and py 1: it takes (u0, v1) normally and (u0,
        // v0) when rotated. The top-left corner takes (u1, v0) when rotated.
        if (!rotated_) {
            texCoords_[i][0] = u0 + (u1 - u0) * px;
            texCoords_[i][1] = v0 + (v1 - v0) * py;
        } else {
            // Turned clockwise: picture x runs down the texture, picture y runs right to left.
            texCoords_[i][0] = u0 + (u1 - u0) * (1.f - py);
            texCoords_[i][1] = v0 + (v1 - v0) * px;
        }
    }
}

void Sprite::draw(Renderer& renderer, const Mat4& transform, uint32_t) {
    if (!texture_ || rect_.size.width <= 0.f || rect_.size.height <= 0.f) return;
    Vertex quad[4];
    uint8_t rgba[4];
    Renderer::nodeColor(*this, rgba);
    // Corners and texture coordinates share the order drawQuads expects: bottom-left,
    // bottom-right, top-left, top-right.
    for (int i = 0; i < 4; ++i) {
        quad[i].x = corners_[i][0];
        quad[i].y = corners_[i][1];
        quad[i].u = texCoords_[i][0];
        quad[i].v = texCoords_[i][1];
        quad[i].r = rgba[0], quad[i].g = rgba[1], quad[i].b = rgba[2], quad[i].a = rgba[3];
    }
    renderer.drawQuads({program_.get(), texture_.get(), blend_}, transform, quad, 1);
}

} // namespace engine
