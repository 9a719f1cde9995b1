/*
 * Combines actions into larger ones by driving the start, update and stop of the actions they
 * hold. Sequence, Spawn and Repeat turn their progress back into seconds, find what is due and
 * pass on a progress of its own, while RepeatForever and Speed pass on frame time through step().
 * A timed member that lasts to the composite's own end is not stopped in update() but by the
 * composite's stop(). Clones and reverses go through create() again, so its checks and derived
 * times apply to them too.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr const char* kTag = "Action";
constexpr double kEpsilon = FiniteTimeAction::kTimeEpsilon;
// A repeated action shorter than a frame runs at most this many times in one frame.
constexpr int kMaxRunsPerFrame = 100;

// Lengths up to kEpsilon count as instant, not only 0. Callers sort these out before progressOf,
// which divides by the length.
bool isInstant(const FiniteTimeAction& action) { return action.getDuration() <= kEpsilon; }

// A member that is instant, or has an instant at its start, is due in the composite's first update.
bool dueAtStart(const FiniteTimeAction& member) { return isInstant(member) || member.hasInstantAtStart(); }

// Stops a member the composite started, unless it has ended (or was stopped) already.
void stopStartedMember(FiniteTimeAction& member, bool& started) {
    if (!started) return;
    // Cleared before the call, so that a callback in the member's stop() that stops the composite
    // again finds nothing to stop here.
    started = false;
    if (member.isRunning()) member.stop();
}

// A member that starts in this very update at (about) its time 0 is left for the next frame,
// unless an instant is due at its start: that keeps one update per frame for timed members.
bool waitsForNextFrame(const FiniteTimeAction& member, bool startedNow, double localTime) {
    // Example: a member beginning at 1.0 s and started by an update at exactly 1.0 s has localTime
    // 0 and is skipped. Started at 1.2 s, it is 0.2 s in and is updated at once.
    return startedNow && std::abs(localTime) <= kEpsilon && !member.hasInstantAtStart();
}

// Snaps to exactly 1 near the end, so rounding does not cost a member its final value: 0.99995 s
// of 1 s gives 1. Other values are not clamped, so an ease can take a member below 0 or above 1.
float progressOf(double localTime, double length) {
    return std::abs(localTime - length) <= kEpsilon ? 1.f : static_cast<float>(localTime / length);
}

bool validMembers(const FiniteTimeActionList& actions, const char* what) {
    if (actions.empty()) {
        ELOGW(kTag, "%s: no actions given", what);
        return false;
    }
    for (const auto& a : actions)
        if (!a) {
            ELOGW(kTag, "%s: a null action among its members", what);
            return false;
        }
    return true;
}

RefPtr<FiniteTimeAction> cloneMember(const FiniteTimeAction& action) {
    auto copy = refCast<FiniteTimeAction>(action.clone());
    if (!copy) ELOGW(kTag, "clone: a member could not be cloned");
    return copy;
}

// Empty when a member cannot be copied.
FiniteTimeActionList cloneMembers(const FiniteTimeActionList& actions) {
    // All or nothing: one failed copy drops those made so far. Empty can only mean failure, since
    // create() refuses an empty list.
    FiniteTimeActionList copies;
    for (const auto& a : actions) {
        auto copy = cloneMember(*a);
        if (!copy) return {};
        copies.push_back(std::move(copy));
    }
    return copies;
}

RefPtr<FiniteTimeAction> reverseMember(const FiniteTimeAction& action) {
    return refCast<FiniteTimeAction>(action.reverse());
}

} // namespace

// --- Sequence ---

RefPtr<Sequence> Sequence::create(FiniteTimeActionList actions) {
    if (!validMembers(actions, "Sequence")) return nullptr;
    // The start time of each member. Durations 1, 0 and 2 give begins 0, 1 and 1, and a total of
    // 3.
    std::vector<double> begins;
    double total = 0.0;
    for (const auto& a : actions) {
        begins.push_back(total);
        total += a->getDuration();
    }
    auto sequence = createWithDuration<Sequence>(static_cast<float>(total));
    if (!sequence) return nullptr;
    sequence->actions_ = std::move(actions);
    sequence->begins_ = std::move(begins);
    return sequence;
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Walks forward from the current member and may end several in one call. With durations 1, 0 and
// 2, progress 0.4 is 1.2 s: the first member gets its final update and is stopped, the instant
// runs, and the third starts and gets 0.2 / 2 = 0.1. current_ does not move back, so an ease that
// returns to an earlier time does not revive an ended member.
void Sequence::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    const size_t count = actions_.size();
    while (current_ < count) {
        FiniteTimeAction& member = *actions_[current_];
        const double begin = begins_[current_];
        const double length = member.getDuration();
        const bool last = current_ + 1 == count;
        bool startedNow = false;
        if (!currentStarted_) {
            // The first member is exempt: an ease can make time negative, and the member must be
            // started to follow it.
            if (current_ > 0 && time + kEpsilon < begin) return;
            member.startWithTarget(target_);
            currentStarted_ = true;
            startedNow = true;
            if (!isRunning()) return;
        }
        const double local = time - begin;
        // An instant ends once its moment is reached. A timed last member does not end here, so it
        // can follow an ease past its length and back.
        const bool ends = isInstant(member) ? local + kEpsilon >= 0.0 : (!last && local + kEpsilon >= length);
        if (ends) {
            // A callback may stop this sequence: then nothing after it runs.
            member.update(1.f);
            if (!isRunning()) return;
            member.stop();
            if (!isRunning()) return;
            ++current_;
            currentStarted_ = false;
            continue;
        }
        if (isInstant(member) || waitsForNextFrame(member, startedNow, local)) return;
        member.update(progressOf(local, length));
        return;
    }
}

void Sequence::stop() {
    if (current_ < actions_.size()) stopStartedMember(*actions_[current_], currentStarted_);
    ActionInterval::stop();
}

// Only the first member matters: if it is timed, the later ones begin after time 0. front() relies
// on create() refusing an empty list.
bool Sequence::hasInstantAtStart() const { return dueAtStart(*actions_.front()); }

RefPtr<Action> Sequence::clone() const {
    FiniteTimeActionList copies = cloneMembers(actions_);
    return copies.empty() ? nullptr : Sequence::create(std::move(copies));
}

RefPtr<Action> Sequence::reverse() const {
    FiniteTimeActionList reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        auto r = reverseMember(**it);
        if (!r) {
            ELOGW(kTag, "Sequence: a member has no reverse");
            return nullptr;
        }
        reversed.push_back(std::move(r));
    }
    return Sequence::create(std::move(reversed));
}

// --- Spawn ---

RefPtr<Spawn> Spawn::create(FiniteTimeActionList actions) {
    if (!validMembers(actions, "Spawn")) return nullptr;
    float longest = 0.f;
    for (const auto& a : actions)
        longest = std::max(longest, a->getDuration());
    auto spawn = createWithDuration<Spawn>(longest);
    if (!spawn) return nullptr;
    spawn->actions_ = std::move(actions);
    return spawn;
}

// Unlike in Sequence, the members start here, before any update. finished_ is sized first because
// a callback in a member's start may call stop(), which reads it.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    firstUpdate_ = true;
    for (auto& a : actions_) {
        a->startWithTarget(target);
        if (!isRunning()) return;
    }
}

// With members of 1 s and 2 s, progress 0.5 is 1 s: the short one gets its final update and is
// stopped, the long one gets 0.5.
void Spawn::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    const bool first = std::exchange(firstUpdate_, false);
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& member = *actions_[i];
        const double length = member.getDuration();
        // The longest members run to the spawn's own end (and follow an ease past it).
        const bool endsWithSpawn = length + kEpsilon >= duration_;
        const bool ends = isInstant(member) ? time + kEpsilon >= 0.0 : (!endsWithSpawn && time + kEpsilon >= length);
        if (ends) {
            finished_[i] = true;
            member.update(1.f);
            if (!isRunning()) return;
            member.stop();
            if (!isRunning()) return;
            continue;
        }
        if (isInstant(member) || waitsForNextFrame(member, first, time)) continue;
        member.update(progressOf(time, length));
        if (!isRunning()) return;
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, hence the second bound. The isRunning() test
    // passes over members not yet started when a callback stops the spawn during its start.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (finished_[i]) continue;
        finished_[i] = true;
        if (actions_[i]->isRunning()) actions_[i]->stop();
    }
    ActionInterval::stop();
}

bool Spawn::hasInstantAtStart() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& a) { return dueAtStart(*a); });
}

RefPtr<Action> Spawn::clone() const {
    FiniteTimeActionList copies = cloneMembers(actions_);
    return copies.empty() ? nullptr : Spawn::create(std::move(copies));
}

RefPtr<Action> Spawn::reverse() const {
    // Played backwards, a shorter member runs at the end: it waits first.
    FiniteTimeActionList reversed;
    for (const auto& a : actions_) {
        auto r = reverseMember(*a);
        if (!r) {
            ELOGW(kTag, "Spawn: a member has no reverse");
            return nullptr;
        }
        // With members of 1 s and 3 s, the reversed short one waits 2 s and so fills the last
        // second.
        float wait = duration_ - a->getDuration();
        if (wait > kEpsilon) r = Sequence::create(DelayTime::create(wait), std::move(r));
        reversed.push_back(std::move(r));
    }
    return Spawn::create(std::move(reversed));
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action || times < 1) {
        ELOGW(kTag, "Repeat: %s", action ? "fewer than one run" : "no action given");
        return nullptr;
    }
    auto repeat = createWithDuration<Repeat>(action->getDuration() * static_cast<float>(times));
    if (!repeat) return nullptr;
    repeat->inner_ = action;
    repeat->times_ = times;
    return repeat;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    run_ = 0;
    innerRunning_ = false;
}

void Repeat::restartInner() {
    inner_->startWithTarget(target_);
    innerRunning_ = true;
}

// Bounds come from run_ times the length, not from added frame times, so errors do not pile up
// over the runs. With 3 runs of 0.5 s, a first update at 1.2 s ends runs 0 and 1, each with a
// final update, and gives run 2 progress 0.2 / 0.5 = 0.4.
void Repeat::update(float t) {
    const double time = static_cast<double>(t) * duration_;
    const double length = inner_->getDuration();
    if (isInstant(*inner_)) {
        while (run_ < times_ && time + kEpsilon >= 0.0) {
            restartInner();
            if (!isRunning()) return;
            inner_->update(1.f);
            if (!isRunning()) return;
            // Cleared first, so that stopping this repeat from within the inner stop() does not
            // stop the inner action twice.
            innerRunning_ = false;
            inner_->stop();
            if (!isRunning()) return;
            ++run_;
        }
        return;
    }
    bool startedNow = false;
    if (!innerRunning_) {
        if (run_ >= times_) return;
        restartInner();
        startedNow = true;
        if (!isRunning()) return;
    }
    // The last run is left out: it follows the progress, even past 1 under an ease, until stop().
    while (run_ + 1 < times_ && time + kEpsilon >= (run_ + 1) * length) {
        inner_->update(1.f);
        if (!isRunning()) return;
        innerRunning_ = false;
        inner_->stop();
        if (!isRunning()) return;
        ++run_;
        restartInner();
        startedNow = true;
        if (!isRunning()) return;
    }
    const double local = time - run_ * length;
    if (waitsForNextFrame(*inner_, startedNow, local)) return;
    inner_->update(progressOf(local, length));
}

void Repeat::stop() {
    stopStartedMember(*inner_, innerRunning_);
    ActionInterval::stop();
}

bool Repeat::hasInstantAtStart() const { return dueAtStart(*inner_); }

RefPtr<Action> Repeat::clone() const {
    auto copy = cloneMember(*inner_);
    return copy ? Repeat::create(copy.get(), times_) : nullptr;
}

RefPtr<Action> Repeat::reverse() const {
    auto r = reverseMember(*inner_);
    return r ? Repeat::create(r.get(), times_) : nullptr;
}

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        ELOGW(kTag, "RepeatForever: no action given");
        return nullptr;
    }
    RefPtr<RepeatForever> repeat(new RepeatForever());
    repeat->inner_ = action;
    return repeat;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

// Loops while the inner action is done, so that the rest of the frame is not lost. If a 0.25 s
// action reports 0.35 s elapsed, the next run is stepped by the leftover 0.1 s in this same frame.
void RepeatForever::step(float dt) {
    if (!isRunning()) return;
    inner_->step(dt);
    for (int runs = 1; isRunning() && inner_->isDone(); ++runs) {
        const double length = inner_->getDuration();
        // Taken before the restart, while getElapsed() still tells of the run that ended. max()
        // rules out a negative step.
        const double leftover = std::max(0.0, static_cast<double>(inner_->getElapsed()) - length);
        inner_->stop();
        if (!isRunning()) return;
        inner_->startWithTarget(target_);
        // For an instant action or at the run limit, the new run is started but first stepped in
        // the next frame. At the limit the leftover time is dropped, which bounds the work per
        // frame.
        if (!isRunning() || isInstant(*inner_) || runs >= kMaxRunsPerFrame) return;
        if (leftover <= kEpsilon) {
            // The next run starts exactly on this frame's end: only instants due now run now.
            if (inner_->hasInstantAtStart()) inner_->update(0.f);
            return;
        }
        inner_->step(static_cast<float>(leftover));
    }
}

void RepeatForever::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

RefPtr<Action> RepeatForever::clone() const {
    auto copy = cloneMember(*inner_);
    return copy ? RepeatForever::create(copy.get()) : nullptr;
}

RefPtr<Action> RepeatForever::reverse() const {
    auto r = reverseMember(*inner_);
    return r ? RepeatForever::create(r.get()) : nullptr;
}

// --- TargetedAction ---

TargetedAction::~TargetedAction() = default;

RefPtr<TargetedAction> TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        ELOGW(kTag, "TargetedAction: %s", target ? "no action given" : "no target given");
        return nullptr;
    }
    auto targeted = createWithDuration<TargetedAction>(action->getDuration());
    if (!targeted) return nullptr;
    targeted->forced_ = target;
    targeted->inner_ = action;
    return targeted;
}

// This action keeps the node it was started on, which isRunning() tests, while the inner one works
// on forced_.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
    innerRunning_ = true;
}

// The inner action has the same length, so progress passes through unchanged. An instant one runs
// once; innerRunning_ then makes later updates return at once.
void TargetedAction::update(float t) {
    if (!innerRunning_) return;
    if (isInstant(*inner_)) {
        inner_->update(1.f);
        if (!isRunning()) return;
        innerRunning_ = false;
        inner_->stop();
        return;
    }
    inner_->update(t);
}

void TargetedAction::stop() {
    stopStartedMember(*inner_, innerRunning_);
    ActionInterval::stop();
}

bool TargetedAction::hasInstantAtStart() const { return dueAtStart(*inner_); }

RefPtr<Action> TargetedAction::clone() const {
    auto copy = cloneMember(*inner_);
    return copy ? TargetedAction::create(forced_.get(), copy.get()) : nullptr;
}

RefPtr<Action> TargetedAction::reverse() const {
    auto r = reverseMember(*inner_);
    return r ? TargetedAction::create(forced_.get(), r.get()) : nullptr;
}

// --- Speed ---

RefPtr<Speed> Speed::create(Action* action, float speed) {
    // Written as a negated >= so that NaN is refused too. 0 is allowed and steps the inner action
    // by 0.
    if (!action || !(speed >= 0.f)) {
        ELOGW(kTag, "Speed: %s", action ? "negative speed" : "no action given");
        return nullptr;
    }
    RefPtr<Speed> wrapper(new Speed());
    wrapper->inner_ = action;
    wrapper->speed_ = speed;
    return wrapper;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::step(float dt) {
    if (isRunning()) inner_->step(dt * speed_);
}

void Speed::stop() {
    if (inner_->isRunning()) inner_->stop();
    Action::stop();
}

// The inner action decides: the speed can change during the run, so no length could be fixed in
// advance.
bool Speed::isDone() const { return inner_->isDone(); }

void Speed::setSpeed(float speed) {
    if (!(speed >= 0.f)) {
        ELOGW(kTag, "Speed: %f refused, keeping %f", speed, speed_);
        return;
    }
    speed_ = speed;
}

RefPtr<Action> Speed::clone() const {
    auto copy = inner_->clone();
    return copy ? Speed::create(copy.get(), speed_) : nullptr;
}

RefPtr<Action> Speed::reverse() const {
    auto r = inner_->reverse();
    return r ? Speed::create(r.get(), speed_) : nullptr;
}

} // namespace engine
