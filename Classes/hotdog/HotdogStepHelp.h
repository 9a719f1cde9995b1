#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
} // namespace engine
class ExtensionScene;

// What the hot dog's step scenes share: props sliding in and out by one visible width, the
// recipe-card tick with its cue, the end-of-step celebration, world boxes and the random source.
class HotdogStepHelp {
public:
    HotdogStepHelp() = delete;

    // Placed one visible width (times `widths`) to the right of `rest` (a design point, centred)
    // and moved there in `seconds`; a DragNode then takes its place as home and its touch on.
    static void slideIn(engine::Node* node, const engine::Vec2& rest, float seconds = 1.f, float widths = 1.f);
    // Moves by `widths` visible widths along x (positive: out to the right) in `seconds`.
    static void slideOut(engine::Node* node, float widths = 1.f, float seconds = 1.f);

    // Ticks the hot dog's recipe-card row and plays the cue on the bar's recipe-card button.
    static void tickIngredient(ExtensionScene* scene, int row);
    // "done.mp3", a praise voice and the finish burst on the UI layer at the visible centre.
    static void celebrate(ExtensionScene* scene);

    // The node's bounding box with its origin taken to world space through its parent, its size kept.
    static engine::Rect worldBox(const engine::Node* node);
    // The box of a prop's picture with its origin taken to world space through the prop.
    static engine::Rect spriteWorldBox(const engine::Node* prop);

    // The platform's 32-bit random source, as the scenes reduce it with a modulo.
    static unsigned random();

    // The hot dog's food number on the recipe card.
    static constexpr int kFood = 0;
};
