#pragma once

#include <functional>
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine
class ExtensionScene;

// What the step scenes repeat: the end of a step (jingle, praise, burst), props that slide in
// from off screen, and pictures added by path that may be missing.
class StepHelp {
public:
    StepHelp() = delete;

    // "done.mp3", a random praise voice and the finish burst on the UI layer, z 10, mid screen.
    static void playStepDone(ExtensionScene* scene);
    // Places the node at the design point + shift (centre borders) and moves it back by the shift
    // in 1 s after `wait`, then calls `arrived` (if any).
    static void slideIn(engine::Node* node, const engine::Vec2& rest, const engine::Vec2& shift,
                        std::function<void()> arrived = {}, float wait = 0.f);
    // A sprite of the picture added to the parent at z; null (logged) when the picture is missing.
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& picture, int z = 0);
};
