#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A region of a texture shown by a sprite. `rect` is in texture pixels from the texture's
// top-left corner, as the picture is stored; a rotated region is stored turned 90° clockwise
// (its rect is then the unrotated size). A trimmed region keeps the size of the picture it was
// cut from (`originalSize`) and its centre's offset from that picture's centre (y up).
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static RefPtr<SpriteFrame> createWithTexture(Texture2D* texture);
    static RefPtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rect);
    static RefPtr<SpriteFrame> createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                                 Size originalSize);
    // The whole picture at a path, through the texture cache; null when it cannot be loaded.
    static RefPtr<SpriteFrame> create(const std::string& path);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
