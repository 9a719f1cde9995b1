/*
 * Slides a fill sprite under a clipping mask in fixed steps and announces numbered stages on the
 * way. create builds the mask, fill and background; setFlag and setColorSegment supply zones and
 * colours and belong before beginProgress, which puts the fill out of view and starts the updates.
 * Each update looks one step ahead, lets reportStagesBefore run the callback and recolouring for
 * the boundaries about to be passed, then moves the fill or, at full length, takes the bar off its
 * parent.
 */
#include "Unit/ProgressBarNew.h"

#include <algorithm>
#include <optional>

#include "Unit/ProgressBarParts.h"

using namespace engine;
using namespace progress_bar_parts;

namespace {

constexpr const char* kTag = "ProgressBarNew";

struct Boundary {
    float at;
    int zone; // 1, 2, 3
    int part; // 1 … the zone's part count
};

// The boundary of a running stage number (from 1, through the three zones without restarting);
// none past the last stage.
std::optional<Boundary> boundaryOf(int stage, const float (&zoneStarts)[3], const float (&zoneEnds)[3],
                                   const int (&parts)[3]) {
    // Each zone with too few parts for the stage takes its count off it, which leaves the part
    // number within the zone that is found. With parts 2, 1, 3, zone ends 100 and 150 and length
    // 300, stage 4 becomes 2, then 1: zone 3, part 1, at 150 + 1 * 50 = 200.
    for (int zone = 0; zone < 3; ++zone) {
        const int count = std::max(parts[zone], 0);
        // stage is at least 1 here, so a zone without parts is passed over and d is never divided
        // by zero.
        if (stage <= count) {
            const float d = (zoneEnds[zone] - zoneStarts[zone]) / static_cast<float>(count);
            return Boundary{zoneStarts[zone] + static_cast<float>(stage) * d, zone + 1, stage};
        }
        stage -= count;
    }
    return std::nullopt;
}

} // namespace

RefPtr<ProgressBarNew> ProgressBarNew::create(const std::string& fill, const std::string& background,
                                              const std::string& mask, Direction direction) {
    RefPtr<ProgressBarNew> bar(new ProgressBarNew());
    if (!bar->init(fill, background, mask, direction)) return nullptr;
    return bar;
}

bool ProgressBarNew::init(const std::string& fill, const std::string& background, const std::string& mask,
                          Direction direction) {
    if (!Node::init()) return false;
    direction_ = direction;
    RefPtr<Sprite> stencil = pictureOrEmpty(kTag, "mask", mask);
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    // Mask pixels have to be more opaque than this for the fill to show through them.
    clip->setAlphaThreshold(0.5f);
    addChild(clip, 2);
    clip_ = clip.get();
    RefPtr<Sprite> fillSprite = pictureOrEmpty(kTag, "fill", fill);
    clip_->addChild(fillSprite);
    fill_ = fillSprite.get();
    RefPtr<Sprite> backgroundSprite = pictureOrEmpty(kTag, "background", background);
    addChild(backgroundSprite, 0);
    background_ = backgroundSprite.get();
    fill_->setPosition(startEdgeMiddle(fill_->getContentSize(), direction_));
    fill_->setLocalZOrder(10);
    return true;
}

float ProgressBarNew::length() const { return along(fill_->getContentSize(), direction_); }

void ProgressBarNew::setFlag(float firstZoneEnd, float secondZoneEnd, int parts1, int parts2, int parts3) {
    firstZoneEnd_ = firstZoneEnd;
    secondZoneEnd_ = secondZoneEnd;
    parts1_ = parts1;
    parts2_ = parts2;
    parts3_ = parts3;
}

void ProgressBarNew::setColorSegment(const Color3B& colour1, const Color3B& colour2, const Color3B& colour3) {
    colour1_ = colour1;
    colour2_ = colour2;
    colour3_ = colour3;
}

void ProgressBarNew::beginProgress(float seconds) {
    float l = length();
    fill_->setPosition(towards(-l, direction_));
    fill_->setColor(colour1_);
    step_ = stepFor(l, seconds);
    nextStage_ = 1;
    scheduleUpdate();
}

void ProgressBarNew::pauseProgress() {
    unscheduleUpdate();
    setVisible(false);
}

void ProgressBarNew::resumeProgress() {
    scheduleUpdate();
    setVisible(true);
}

void ProgressBarNew::stopProgress() { unscheduleUpdate(); }

void ProgressBarNew::doSchedule() { update(0.1f); }

void ProgressBarNew::reportStagesBefore(float reach, float l) {
    const float starts[3] = {0.f, firstZoneEnd_, secondZoneEnd_};
    const float ends[3] = {firstZoneEnd_, secondZoneEnd_, l};
    const int parts[3] = {parts1_, parts2_, parts3_};
    for (std::optional<Boundary> b; (b = boundaryOf(nextStage_, starts, ends, parts)) && b->at < reach;) {
        // Advanced before the callback, so a callback that calls doSchedule goes on to the next
        // stage instead of getting this one again.
        const int stage = nextStage_++;
        if (onStageCallback) onStageCallback(this, stage);
        if (b->zone == 1) {
            if (b->part == 1)
                fill_->setColor(colour1_);
            else if (b->part == parts1_)
                fill_->setColor(colour2_);
        } else if (b->zone == 2) {
            if (b->part == 1)
                fill_->setColor(colour2_);
            else if (b->part == parts2_)
                fill_->setColor(colour3_);
        } else if (b->part == 1) {
            fill_->setColor(colour3_);
        }
    }
}

void ProgressBarNew::update(float) {
    // The bar may remove itself (and the callback may drop the owner's hold) below.
    RefPtr<ProgressBarNew> self(this);
    const float l = length();
    Vec2 next = fill_->getPosition() + towards(step_, direction_);
    // Turns the position, which runs from -l when empty to 0 when full, into a filled length from
    // 0 to l.
    const float p = along(next, direction_) + l;
    if (p >= l) unscheduleUpdate();

    // A boundary is reported in the last update before the fill passes it. The position adds up
    // in floats, so the test is against where the next update will stand, computed as it will
    // compute it, and the stages are taken in turn: none is skipped or repeated by rounding.
    const float nextP = along(next + towards(step_, direction_), direction_) + l;
    // With length 300 and step 3, a boundary at 100 is reported at p = 99, where nextP is 102. One
    // at 300 waits for p = 300, since a nextP of 300 is not past it, and still comes before the
    // bar is removed.
    reportStagesBefore(nextP, l);

    if (p < l) {
        fill_->setPosition(next);
    } else {
        unscheduleUpdate();
        removeFromParent();
    }
}
