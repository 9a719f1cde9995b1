#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/layout/ArmatureAnimation.h"
#include "engine/render/LayerColor.h"
#include "engine/scene/Scene.h"

namespace engine {
class Armature;
}

// The first scene: a picture and one run of the "loading" armature while the search path, the
// physics polygons and the configuration are loaded; when both are over it goes home.
class LoadingScene : public engine::LayerColor {
public:
    static engine::RefPtr<LoadingScene> create();
    static engine::RefPtr<engine::Scene> scene();

    LoadingScene() = default;
    ~LoadingScene() override;
    bool init() override;

    void preLoad();
    // Counts one completion event; the second one leaves for the home scene.
    void onCallBack();
    // Only the first movement-complete counts; start and loop-complete are ignored.
    void onMovementEvent(engine::Armature* armature, engine::MovementEventType type, const std::string& movementId);

    int getFinishCount() const { return finishCount; }

    // How long the animation may take before the scene stops waiting for it.
    static constexpr float kMovementWait = 8.0f;

private:
    void movementDone();

    int finishCount = 0;
    bool movementFinished = false;
};
