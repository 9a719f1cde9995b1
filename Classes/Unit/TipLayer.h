#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Touch;
} // namespace engine

// A modal message: dims the screen, shows one line of text on a frame at the left, takes every
// touch while it is there and removes itself a few seconds after it was shown.
class TipLayer : public engine::Layer {
public:
    static engine::RefPtr<TipLayer> create();
    ~TipLayer() override = default;
    bool init() override;

    // Slides the frame in from the left (gone 4.5 s later) or shows it in place (gone 3.5 s later).
    void showTip(const std::string& text, bool slide);

    // Claims every touch, so nothing beneath receives one.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    engine::Sprite* getFrame() const { return frame; }
    engine::Label* getLabel() const { return label; }

protected:
    TipLayer() = default;

private:
    engine::Sprite* frame = nullptr;
    engine::Label* label = nullptr;
};
