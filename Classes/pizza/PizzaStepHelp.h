#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
class ParticleSystem;
class RenderTexture;
} // namespace engine
class DragNode;
class ExtensionScene;

// What the pizza's step scenes share: particles dropped at a world point, props that slide in
// from the right, the done jingle at a step's end, and the pictures handed from step to step
// through the writable folder.
class PizzaStepHelp {
public:
    PizzaStepHelp() = delete;

    // A particle burst on `layer` at a world point; null when its list cannot be read.
    static engine::ParticleSystem* addParticle(engine::Node* layer, const std::string& list,
                                               const engine::Vec2& worldPoint, int z);
    // Places the node at adapted (x + W, y), so that a move by (-W, 0) brings it to adapted (x, y).
    static void placeRightOf(engine::Node* node, float x, float y);
    // A prop's picture rectangle in its parent's space (a prop's own box starts at its origin).
    static engine::Rect propBox(DragNode* prop);
    // "done.mp3", a praise voice and the finish burst in the middle of the scene's UI layer.
    static void playFinish(ExtensionScene* scene);

    // The writable folder + name.
    static std::string writablePath(const std::string& name);
    // Saves the target upright with alpha as the writable folder's `name`: written to a side file
    // and renamed over the old one, so a reader finds the whole new picture or none (a failed save
    // removes the old one too: a picture of an earlier pizza is never shown). The cached texture
    // of that path is dropped either way.
    static bool savePicture(engine::RenderTexture* target, const std::string& name);
    // Removes an earlier pizza's picture and its cached texture.
    static void forgetPicture(const std::string& name);
};
