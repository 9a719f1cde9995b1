/*
 * Gives one-shot actions a common step that marks the action done and then calls update() with
 * progress 1, so a subclass only has to change its target there. Starting an action clears the
 * done mark, which lets the same object run again. Parameters such as a position or a function are
 * stored by create() and handed on by clone(), which builds a new action without run state.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    // Set before update(), so code called from there already sees isDone() as true.
    done_ = true;
    update(1.f);
}

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show()); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}
RefPtr<Action> Show::clone() const { return Show::create(); }
RefPtr<Action> Show::reverse() const { return Hide::create(); }

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide()); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}
RefPtr<Action> Hide::clone() const { return Hide::create(); }
RefPtr<Action> Hide::reverse() const { return Show::create(); }

RefPtr<ToggleVisibility> ToggleVisibility::create() { return RefPtr<ToggleVisibility>(new ToggleVisibility()); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}
RefPtr<Action> ToggleVisibility::clone() const { return ToggleVisibility::create(); }
// Flipping twice restores the visibility, so the toggle is its own reverse.
RefPtr<Action> ToggleVisibility::reverse() const { return ToggleVisibility::create(); }

RefPtr<Place> Place::create(const Vec2& position) {
    RefPtr<Place> action(new Place());
    action->position_ = position;
    return action;
}
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}
RefPtr<Action> Place::clone() const { return Place::create(position_); }

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    RefPtr<RemoveSelf> action(new RemoveSelf());
    action->cleanup_ = cleanup;
    return action;
}
void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}
RefPtr<Action> RemoveSelf::clone() const { return RemoveSelf::create(cleanup_); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    if (!function) {
        ELOGW("Action", "CallFunc: no function given");
        // With empty functions refused here, update() can call function_ unchecked; calling an
        // empty std::function throws std::bad_function_call.
        return nullptr;
    }
    RefPtr<CallFunc> action(new CallFunc());
    action->function_ = std::move(function);
    return action;
}
void CallFunc::update(float) {
    // The call may stop this action and drop every other reference to it.
    RefPtr<CallFunc> hold(this);
    function_();
}
RefPtr<Action> CallFunc::clone() const { return CallFunc::create(function_); }

} // namespace engine
