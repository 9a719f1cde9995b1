/*
 * Shows one sprite as a child and takes its size from it; each load replaces the sprite.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

RefPtr<ImageView> ImageView::create() { return createAndInit<ImageView>(); }

RefPtr<ImageView> ImageView::create(const std::string& path, Button::TextureType type) {
    RefPtr<ImageView> view = create();
    if (view) view->loadTexture(path, type);
    return view;
}

void ImageView::loadTexture(const std::string& path, Button::TextureType type) {
    // The old picture goes first, so a failed load leaves an empty view of zero size.
    if (picture_) removeChild(picture_.get(), true);
    picture_ = type == Button::TextureType::Local ? Sprite::create(path) : Sprite::createWithSpriteFrameName(path);
    if (!picture_) {
        ELOGW("ui", "image view picture %s cannot be loaded", path.c_str());
        setContentSize(Size::ZERO);
        return;
    }
    addChild(picture_.get(), -1);
    // The position depends on this size: a 64 by 32 picture is placed at (32, 16).
    setContentSize(picture_->getContentSize());
    picture_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

} // namespace engine
