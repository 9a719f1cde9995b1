#pragma once

#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class ClippingNode;
class Sprite;
} // namespace engine
class ExtensionScene;

// The paper box of the last fries scenes: a back picture, a clip that shows the fries only over
// the box opening, a front picture; and the fifteen fry slots inside it.
class FriesBox {
public:
    static constexpr int kFryCount = 15;
    static constexpr int kFrontZ = 10;

    struct Slot {
        int picture;           // 1 to 4
        engine::Vec2 position; // from the box point
        float rotation;
    };

    // The nodes of one box in a scene's content layer, all at the box point.
    engine::Sprite* down = nullptr;
    engine::Sprite* on = nullptr;
    engine::ClippingNode* clip = nullptr;

    static Slot slot(int m);
    static std::string downPicture(int box);
    static std::string onPicture(int box);
    // Relative to the scene's folder.
    static std::string plainFry(int m);
    static std::string ketchupFry(int m);

    // Builds box `box` at one visible width left of `point`; the three pieces slide in together in 1 s.
    static FriesBox build(ExtensionScene* scene, int box, const engine::Vec2& point);
    // Another design for a shown box: only the pictures change.
    void show(int box) const;
};
