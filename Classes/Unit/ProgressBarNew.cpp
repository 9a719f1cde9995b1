#include "Unit/ProgressBarNew.h"

#include "engine/base/Log.h"

using namespace engine;

namespace {

constexpr const char* kTag = "ProgressBarNew";

// A missing picture leaves an empty sprite, so the bar keeps its shape and its calls stay safe.
RefPtr<Sprite> pictureOrEmpty(const std::string& path, const char* role) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (sprite) return sprite;
    ELOGW(kTag, "%s picture %s is missing; the bar shows none", role, path.c_str());
    return Sprite::create();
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
    RefPtr<Sprite> stencil = pictureOrEmpty(mask, "mask");
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.5f);
    addChild(clip, 2);
    clip_ = clip.get();
    RefPtr<Sprite> fillSprite = pictureOrEmpty(fill, "fill");
    clip_->addChild(fillSprite);
    fill_ = fillSprite.get();
    RefPtr<Sprite> backgroundSprite = pictureOrEmpty(background, "background");
    addChild(backgroundSprite, 0);
    background_ = backgroundSprite.get();
    const Size& size = fill_->getContentSize();
    if (direction_ == 1)
        fill_->setPosition(0.f, size.height / 2.f);
    else
        fill_->setPosition(size.width / 2.f, 0.f);
    fill_->setLocalZOrder(10);
    return true;
}

float ProgressBarNew::length() const {
    const Size& size = fill_->getContentSize();
    return direction_ == 1 ? size.width : size.height;
}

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
    if (direction_ == 1)
        fill_->setPosition(-l, 0.f);
    else
        fill_->setPosition(0.f, -l);
    fill_->setColor(colour1_);
    step_ = static_cast<float>(static_cast<double>(l) / seconds * 0.03);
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
    Vec2 next = fill_->getPosition();
    if (direction_ == 1)
        next.x += step_;
    else
        next.y += step_;
    const float p = (direction_ == 1 ? next.x : next.y) + l;
    if (p >= l) unscheduleUpdate();

    if (p >= 0.f && p <= firstZoneEnd_) {
        const float d1 = firstZoneEnd_ / static_cast<float>(parts1_);
        for (int i = 1; i <= parts1_; ++i) {
            const float b = static_cast<float>(i) * d1;
            if (b - step_ < p && p <= b) {
                reportStage(i);
                if (i == 1)
                    fill_->setColor(colour1_);
                else if (i == parts1_)
                    fill_->setColor(colour2_);
            }
        }
    } else if (p > firstZoneEnd_ && p <= secondZoneEnd_) {
        const float d2 = (secondZoneEnd_ - firstZoneEnd_) / static_cast<float>(parts2_);
        for (int j = 1; j <= parts2_; ++j) {
            const float b = firstZoneEnd_ + static_cast<float>(j) * d2;
            if (b - step_ < p && p <= b) {
                reportStage(parts1_ + j);
                if (j == 1)
                    fill_->setColor(colour2_);
                else if (j == parts2_)
                    fill_->setColor(colour3_);
            }
        }
    } else if (p > secondZoneEnd_) {
        const float d3 = (l - secondZoneEnd_) / static_cast<float>(parts3_);
        for (int k = 1; k <= parts3_; ++k) {
            const float b = secondZoneEnd_ + static_cast<float>(k) * d3;
            if (b - step_ < p && p <= b) {
                reportStage(parts1_ + parts2_ + k);
                if (k == 1) fill_->setColor(colour3_);
            }
        }
    }

    if (p < l) {
        fill_->setPosition(next);
    } else {
        unscheduleUpdate();
        removeFromParent();
    }
}
