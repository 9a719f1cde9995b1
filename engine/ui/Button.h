#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

// A widget with a picture for each state: normal, pressed and disabled (any may be empty; a
// missing pressed or disabled picture shows the normal one). Its content size is the normal
// picture's. While pressed, the shown picture zooms unless zooming is turned off. Children
// (an icon, a label) are drawn above the pictures.
class Button : public Widget {
public:
    enum class TextureType { Local, SpriteFrame };

    static RefPtr<Button> create();
    // Pictures that cannot be loaded are left empty, with a log line.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "", TextureType type = TextureType::Local);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::Local);
    void loadTextureNormal(const std::string& path, TextureType type = TextureType::Local);
    void loadTexturePressed(const std::string& path, TextureType type = TextureType::Local);
    void loadTextureDisabled(const std::string& path, TextureType type = TextureType::Local);

    // Zoom of the shown picture while pressed (on by default, by zoomScale = 0.1).
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    Sprite* getRendererNormal() const { return normal_.get(); }
    Sprite* getRendererClicked() const { return pressed_.get(); }
    Sprite* getRendererDisabled() const { return disabled_.get(); }

protected:
    void onPressStateChanged() override;
    void onEnabledChanged() override;

private:
    enum class Slot { Normal, Pressed, Disabled };
    RefPtr<Sprite>& slot(Slot s);
    void loadSlot(Slot s, const std::string& path, TextureType type);
    void updateLook();

    RefPtr<Sprite> normal_, pressed_, disabled_;
    bool pressedActionEnabled_ = true;
    float zoomScale_ = 0.1f;
};

} // namespace engine
