#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

// A dipping-sauce cup: the cup picture with a numbered sauce in it. Its eatable result is a copy
// of the cup with the sauce above it in a bitable layer, so bites take the sauce and leave the cup.
class SauceUtil : public engine::Layer {
public:
    // A cup holding sauce number `index`; null when the layer cannot be made.
    static engine::RefPtr<SauceUtil> create(int index);
    ~SauceUtil() override;
    bool init() override;

    void initWithIndex(int index);
    // A node with the cup copy, then the sauce's bitable layer named "eatLayer", both centred on
    // its origin; null before initWithIndex.
    engine::RefPtr<engine::Node> getDecorateResult();

    static constexpr const char* kCupPicture = "content/category/sauce/sauce_cup.png";
    static constexpr const char* kEatLayerName = "eatLayer";

    engine::Sprite* cupSprite = nullptr;
    engine::Sprite* sauceSprite = nullptr;

protected:
    SauceUtil() = default;
};
