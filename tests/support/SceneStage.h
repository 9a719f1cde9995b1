#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A running scene driven one fixed 1/60 s frame at a time; `frame()` counts the frames stepped.
class SceneStage : public ::testing::Test {
protected:
    void SetUp() override {
        director_->reset();
        director_->setAnimationInterval(1.0 / 60.0);
        scene_ = engine::Scene::create();
        director_->runWithScene(scene_);
        director_->stepFrame(); // the scene goes on stage at the start of a frame
    }
    void TearDown() override { director_->reset(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ++frame_;
            director_->stepFrame();
        }
    }
    int frame() const { return frame_; }

    // A plain node on stage at `position`.
    engine::RefPtr<engine::Node> onStage(engine::Vec2 position = {}) {
        auto node = engine::Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }

    engine::Director* director_ = engine::Director::getInstance();
    engine::RefPtr<engine::Scene> scene_;
    int frame_ = 0;
};

} // namespace testing_support
