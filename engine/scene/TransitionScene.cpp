/*
 * Maps kinds and numbers to transition subclasses and keeps the two scenes together with the clock
 * they share. Creation checks and stores the in scene; start() then adds the out scene and resets
 * the clock, from which getProgress() derives the fraction done, and dropScenes() releases both.
 */
#include "engine/scene/TransitionScene.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionMoveIn.h"
#include "engine/scene/TransitionPageTurn.h"
#include "engine/scene/TransitionSplit.h"
#include "engine/scene/TransitionTurnOffTiles.h"

namespace engine {

TransitionKind TransitionScene::kindFromNumber(int number) {
    // The cast relies on the enumerators' order: 0 to 8 map straight across, while 9 and up or
    // negatives fall through to black.
    if (number >= 0 && number <= static_cast<int>(TransitionKind::MoveInFromBottom))
        return static_cast<TransitionKind>(number);
    return TransitionKind::FadeBlack;
}

RefPtr<TransitionScene> TransitionScene::createWithKind(TransitionKind kind, float duration, Scene* inScene) {
    switch (kind) {
    case TransitionKind::FadeWhite:
        return TransitionFade::create(duration, inScene, Color3B::WHITE);
    case TransitionKind::FadeBlack:
        return TransitionFade::create(duration, inScene, Color3B::BLACK);
    case TransitionKind::PageTurnForward:
        return TransitionPageTurn::create(duration, inScene, false);
    case TransitionKind::PageTurnBackward:
        return TransitionPageTurn::create(duration, inScene, true);
    case TransitionKind::SplitRows:
        return TransitionSplit::create(duration, inScene, TransitionSplit::Rows);
    case TransitionKind::SplitColumns:
        return TransitionSplit::create(duration, inScene, TransitionSplit::Columns);
    case TransitionKind::TurnOffTiles:
        return TransitionTurnOffTiles::create(duration, inScene);
    case TransitionKind::MoveInFromRight:
        return TransitionMoveIn::create(duration, inScene, TransitionMoveIn::Right);
    case TransitionKind::MoveInFromTop:
        return TransitionMoveIn::create(duration, inScene, TransitionMoveIn::Top);
    case TransitionKind::MoveInFromBottom:
        return TransitionMoveIn::create(duration, inScene, TransitionMoveIn::Bottom);
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return nullptr;
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        ELOGE("Transition", "a transition needs a scene to show");
        return false;
    }
    if (dynamic_cast<TransitionScene*>(inScene)) {
        ELOGE("Transition", "a transition cannot show another transition");
        return false;
    }
    if (!Scene::init()) return false;
    in_ = inScene;
    // A negative duration becomes 0, and isDone() is then true from the start.
    duration_ = std::max(0.f, duration);
    return true;
}

float TransitionScene::getProgress() const {
    // Testing this first keeps a zero duration out of the division and makes the end exactly 1
    // despite the slack.
    if (isDone()) return 1.f;
    return std::clamp(static_cast<float>(elapsed_ / duration_), 0.f, 1.f);
}

void TransitionScene::afterFrameUpdate(float dt) {
    // Either may be null: out when nothing was on screen, both after dropScenes().
    if (out_) out_->afterFrameUpdate(dt);
    if (in_) in_->afterFrameUpdate(dt);
}

void TransitionScene::start(Scene* outScene) {
    out_ = outScene;
    elapsed_ = 0.0;
}

void TransitionScene::dropScenes() {
    in_ = nullptr;
    out_ = nullptr;
}

} // namespace engine
