/*
 * Drives a marker along a background picture in fixed steps, one per update. create builds both
 * sprites, the marker as a child of the background, so its position is in the background's own
 * coordinates and compares directly with the bar's length. beginProgress works out the step and
 * starts the updates; update then moves the marker, changes its picture and passes stage numbers
 * to stageCallback. The percentages and the callback belong before beginProgress, as update reads
 * them on its way.
 */
#include "Unit/ProgressBar.h"

#include "Unit/ProgressBarParts.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using namespace engine;
using namespace progress_bar_parts;

namespace {

constexpr const char* kTag = "ProgressBar";
constexpr int kPulseTag = 0x5055;
constexpr int kMarkerZ = 10;

// An empty path leaves the sprite's picture as it is.
void changePicture(Sprite* sprite, const std::string& path) {
    if (!path.empty() && !sprite->setTexture(path)) ELOGW(kTag, "marker picture %s is missing", path.c_str());
}

} // namespace

RefPtr<ProgressBar> ProgressBar::create(const std::string& background, const std::string& markerStart,
                                        const std::string& markerFirst, const std::string& markerSecond,
                                        Direction direction) {
    RefPtr<ProgressBar> bar(new ProgressBar());
    if (!bar->init(background, markerStart, markerFirst, markerSecond, direction)) return nullptr;
    return bar;
}

bool ProgressBar::init(const std::string& background, const std::string& markerStart, const std::string& markerFirst,
                       const std::string& markerSecond, Direction direction) {
    if (!Node::init()) return false;
    backgroundPath_ = background;
    markerStartPath_ = markerStart;
    markerFirstPath_ = markerFirst;
    markerSecondPath_ = markerSecond;
    direction_ = direction;

    RefPtr<Sprite> back = pictureOrEmpty(kTag, "background", background);
    addChild(back.get());
    background_ = back.get();
    RefPtr<Sprite> marker = pictureOrEmpty(kTag, "marker", markerStart);
    background_->addChild(marker.get());
    // The raw pointers own nothing; the node tree holds the sprites once the local references end.
    marker_ = marker.get();
    marker_->setPosition(startPlace());
    marker_->setLocalZOrder(kMarkerZ);
    return true;
}

float ProgressBar::length() const { return along(background_->getContentSize(), direction_); }

Vec2 ProgressBar::startPlace() const { return startEdgeMiddle(background_->getContentSize(), direction_); }

void ProgressBar::setPercentStage(int firstPercent, int secondPercent, int) {
    firstPercent_ = firstPercent;
    secondPercent_ = secondPercent;
}

void ProgressBar::beginProgress(float seconds) {
    if (!markerStartPath_.empty()) changePicture(marker_, markerStartPath_);
    float len = length();
    marker_->setPosition(startPlace());
    // Zero seconds would make stepFor divide by zero; a step of the whole length reaches the far
    // edge in the first update instead.
    if (seconds > 0.f) {
        step_ = stepFor(len, seconds);
    } else {
        ELOGW(kTag, "beginProgress: %f seconds; the bar fills in one update", seconds);
        step_ = len;
    }
    full_ = false;

    // A restart replaces the pulse rather than stacking a second one.
    marker_->stopActionByTag(kPulseTag);
    // Stopping the old pulse midway can leave the marker enlarged, so the scale is reset first.
    marker_->setScale(1.f);
    RefPtr<FiniteTimeAction> grow = EaseBackOut::create(ScaleTo::create(1.f, 1.1f).get());
    // One cycle lasts 2 s: 1 s up to 1.1, 0.5 s held, 0.5 s back to 1.
    RefPtr<RepeatForever> pulse =
        RepeatForever::create(Sequence::create(grow, DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.f)).get());
    pulse->setTag(kPulseTag);
    marker_->runAction(pulse.get());
    scheduleUpdate();
}

void ProgressBar::pauseProgress() {
    ActionManager* actions = Director::getInstance()->getActionManager();
    actions->pauseTarget(background_);
    actions->pauseTarget(marker_);
    unscheduleUpdate();
}

void ProgressBar::resumeProgress() {
    ActionManager* actions = Director::getInstance()->getActionManager();
    actions->resumeTarget(background_);
    actions->resumeTarget(marker_);
    if (!full_) scheduleUpdate();
}

void ProgressBar::stopProgress() { unscheduleUpdate(); }

void ProgressBar::doSchedule() { update(0.1f); }

void ProgressBar::update(float) {
    RefPtr<ProgressBar> keep(this); // a callback may remove the bar
    const float len = length();
    Vec2 next = marker_->getPosition() + towards(step_, direction_);
    const float p = along(next, direction_);
    if (p >= len) unscheduleUpdate();

    // The window is as wide as one step and half open, so that one update lands in it. With length
    // 200 and 3 s the step is 2; for 50 percent the window runs from 100 to 102, which p = 100
    // meets and p = 102 does not.
    const float first = static_cast<float>(firstPercent_) * len / 100.f;
    if (first <= p && p < first + step_) {
        changePicture(marker_, markerFirstPath_);
        report(1);
    }
    const float second = static_cast<float>(secondPercent_) * len / 100.f;
    if (second <= p && p < second + step_) {
        changePicture(marker_, markerSecondPath_);
        report(2);
    }
    if (p < len) {
        marker_->setPosition(next);
    } else {
        unscheduleUpdate();
        // Set before the report, so a callback that calls resumeProgress does not restart the
        // updates, while one that calls beginProgress clears the flag and runs the bar again.
        full_ = true;
        report(3);
    }
}

void ProgressBar::report(int stage) {
    if (stageCallback) stageCallback(stage);
}
