#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Plays an animation on a sprite: duration = frames × delay × loops. The first frame shows at
// the start, frame k from k × delay on; the last frame stays at the end unless the animation
// restores the original frame (also when stopped early). On a target that is not a sprite it
// does nothing but take its time.
class Animate : public ActionInterval {
public:
    // Null, with a log line, for a null or empty animation.
    static RefPtr<Animate> create(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    // The frame shown now (-1 before the start).
    int getCurrentFrameIndex() const { return current_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    RefPtr<Action> clone() const override;
    RefPtr<Action> reverse() const override;

private:
    Animate() = default;
    void show(int index);

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    int current_ = -1;
};

} // namespace engine
