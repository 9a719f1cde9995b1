#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A picture as a widget; its content size is the picture's.
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create();
    // A picture that cannot be loaded leaves the view empty, with a log line.
    static RefPtr<ImageView> create(const std::string& path, Button::TextureType type = Button::TextureType::Local);

    void loadTexture(const std::string& path, Button::TextureType type = Button::TextureType::Local);
    Sprite* getRenderer() const { return picture_.get(); }

private:
    RefPtr<Sprite> picture_;
};

} // namespace engine
