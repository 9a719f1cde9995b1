#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// Turns an owner node into a bowl, plate or pan: body, front, shadow and food pictures hang on
// the owner (not on the container), and the food shows only inside a stencil fixed by the first
// addFood, so it can be swapped picture by picture and poured out.
class ContainerNode : public engine::Node {
public:
    // Null for a null owner.
    static engine::RefPtr<ContainerNode> create(engine::Node* owner);
    ~ContainerNode() override = default;
    // Remembers the owner and joins it as a child.
    virtual bool init(engine::Node* owner);

    // On the owner at z 0, named "body".
    void addBody(const std::string& picture);
    // On the owner at z 5, named "front".
    void addFront(const std::string& picture);
    // On the owner at z -1, named "shadow".
    void addShadow(const std::string& picture, const engine::Vec2& position);
    void showShadow(bool show);
    // The food inside the stencil: the mask picture, or the first food picture for an empty
    // mask; later masks are ignored.
    void addFood(const std::string& picture, const std::string& mask, const engine::Vec2& position);
    // On the owner at z 0, named "food_shadow".
    void addFoodShadow(const std::string& picture, const engine::Vec2& position);
    // The food (and its shadow) shrink and slide out to one side, then fade.
    void pourFood(bool toLeft);

    engine::Node* getOwner() const { return owner; }
    engine::ClippingNode* getFoodClip() const { return foodClip; }
    engine::Sprite* getFoodSprite() const { return foodSprite; }

protected:
    ContainerNode() = default;
    // A sprite of the picture added to the owner; null, logged, when it cannot be loaded.
    engine::Sprite* addPicture(const std::string& picture, int z, const std::string& name);
    // The clip on the owner (z 1) that the contents show through, made once; a missing stencil
    // picture gives an empty stencil, which lets nothing through.
    void ensureFoodClip(const std::string& stencilPicture, const char* logTag, const char* contents);

    engine::Node* owner = nullptr;
    engine::ClippingNode* foodClip = nullptr;
    engine::Sprite* foodSprite = nullptr;
};
