#include "Unit/ProgressBarNew.h"

#include "Unit/ProgressBarParts.h"

using namespace engine;
using namespace progress_bar_parts;

namespace {

constexpr const char* kTag = "ProgressBarNew";

// Calls `reached` with n for each part boundary start + n × (end − start) / parts that this
// update's step came to (b − step < p ≤ b).
template <typename Reached>
void forEachBoundaryReached(float p, float step, float start, float end, int parts, Reached reached) {
    const float d = (end - start) / static_cast<float>(parts);
    for (int n = 1; n <= parts; ++n) {
        const float b = start + static_cast<float>(n) * d;
        if (b - step < p && p <= b) reached(n);
    }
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

void ProgressBarNew::reportStage(int stage) {
    if (onStageCallback) onStageCallback(this, stage);
}

void ProgressBarNew::update(float) {
    // The bar may remove itself (and the callback may drop the owner's hold) below.
    RefPtr<ProgressBarNew> self(this);
    const float l = length();
    Vec2 next = fill_->getPosition() + towards(step_, direction_);
    const float p = along(next, direction_) + l;
    if (p >= l) unscheduleUpdate();

    if (p >= 0.f && p <= firstZoneEnd_) {
        forEachBoundaryReached(p, step_, 0.f, firstZoneEnd_, parts1_, [&](int i) {
            reportStage(i);
            if (i == 1)
                fill_->setColor(colour1_);
            else if (i == parts1_)
                fill_->setColor(colour2_);
        });
    } else if (p > firstZoneEnd_ && p <= secondZoneEnd_) {
        forEachBoundaryReached(p, step_, firstZoneEnd_, secondZoneEnd_, parts2_, [&](int j) {
            reportStage(parts1_ + j);
            if (j == 1)
                fill_->setColor(colour2_);
            else if (j == parts2_)
                fill_->setColor(colour3_);
        });
    } else if (p > secondZoneEnd_) {
        forEachBoundaryReached(p, step_, secondZoneEnd_, l, parts3_, [&](int k) {
            reportStage(parts1_ + parts2_ + k);
            if (k == 1) fill_->setColor(colour3_);
        });
    }

    if (p < l) {
        fill_->setPosition(next);
    } else {
        unscheduleUpdate();
        removeFromParent();
    }
}
