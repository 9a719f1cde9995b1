/*
 * Drives the properties of a node tree from keyframe tracks. startWithTarget pairs the tracks with
 * nodes of the tree, the play and goto calls choose the frame range and position, and step moves
 * frame_ on by elapsed time while playing. Their changes reach the nodes through apply, which
 * samples the tracks at frame_ and writes the values.
 */
#include "engine/layout/LayoutTimelineAction.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr const char* kTag = "layout";

// Depth first, with the node itself tested before its children, so the first match in tree order
// wins when names repeat.
Node* findByName(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (Node* found = findByName(child.get(), name)) return found;
    return nullptr;
}

// Needs at least one keyframe, in ascending frame order. Outside the keys the nearest end value
// holds. With keys at frames 10 and 20, frame 15 gives k = 0 and t = 0.5; a key without tween
// holds its value until the next key.
Vec2 sample(const LayoutTrack& track, double frame) {
    const auto& keys = track.keyframes;
    if (frame <= keys.front().frame) return keys.front().value;
    size_t k = keys.size() - 1;
    while (keys[k].frame > frame)
        --k;
    if (k + 1 == keys.size() || !keys[k].tween) return keys[k].value;
    float t = static_cast<float>((frame - keys[k].frame) / (keys[k + 1].frame - keys[k].frame));
    return keys[k].value.lerp(keys[k + 1].value, t);
}

} // namespace

RefPtr<LayoutTimelineAction> LayoutTimelineAction::create(const LayoutTimeline& timeline) {
    return RefPtr<LayoutTimelineAction>(new LayoutTimelineAction(std::make_shared<const LayoutTimeline>(timeline)));
}

// The copy shares the timeline and takes the callback, but starts stopped at frame 0 with no nodes
// bound.
RefPtr<Action> LayoutTimelineAction::clone() const {
    RefPtr<LayoutTimelineAction> copy(new LayoutTimelineAction(timeline_));
    copy->lastFrameCallback_ = lastFrameCallback_;
    return copy;
}

void LayoutTimelineAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    trackNodes_.clear();
    // A track whose node is not found still gets a null entry, because apply matches trackNodes_
    // to the tracks by index.
    for (const auto& track : timeline_->tracks)
        trackNodes_.push_back(target ? findByName(target, track.nodeName) : nullptr);
    apply();
}

bool LayoutTimelineAction::play(const std::string& animation, bool loop) {
    const LayoutAnimation* found = timeline_->findAnimation(animation);
    if (!found) {
        ELOGW(kTag, "timeline has no animation %s", animation.c_str());
        return false;
    }
    gotoFrameAndPlay(found->startFrame, found->endFrame, loop);
    return true;
}

// Also works before the action has a target: apply then has no nodes to write, and startWithTarget
// shows the chosen frame later.
void LayoutTimelineAction::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startFrame_ = std::max(0, startFrame);
    endFrame_ = std::max(startFrame_, endFrame);
    loop_ = loop;
    frame_ = startFrame_;
    playing_ = true;
    apply();
}

void LayoutTimelineAction::gotoFrameAndPause(int frame) {
    frame_ = std::max(0, frame);
    playing_ = false;
    apply();
}

void LayoutTimelineAction::step(float dt) {
    if (!playing_) return;
    frame_ += dt * static_cast<double>(timeline_->frameRate);
    // Absorbs the rounding of summed frame times.
    constexpr double kEpsilon = 1e-6;
    if (frame_ + kEpsilon < endFrame_) {
        apply();
        return;
    }
    // With start 10 and end 40, frame 45 wraps to 10 + 5 = 15, so the overshoot is kept. Without a
    // loop the frame rests on the end; a looping range of zero length rests there too but goes on
    // playing.
    int range = endFrame_ - startFrame_;
    if (loop_ && range > 0) {
        frame_ = startFrame_ + std::fmod(std::max(0.0, frame_ - endFrame_), static_cast<double>(range));
    } else {
        frame_ = endFrame_;
        playing_ = loop_;
    }
    apply();
    if (lastFrameCallback_) {
        // The callback may release this action or replace lastFrameCallback_, so both are held
        // here until it returns.
        RefPtr<LayoutTimelineAction> keep(this);
        auto callback = lastFrameCallback_;
        callback();
    }
}

void LayoutTimelineAction::apply() {
    for (size_t i = 0; i < trackNodes_.size(); ++i) {
        Node* node = trackNodes_[i];
        if (!node) continue;
        const LayoutTrack& track = timeline_->tracks[i];
        Vec2 v = sample(track, frame_);
        switch (track.property) {
        case LayoutProperty::Position:
            node->setPosition(v);
            break;
        case LayoutProperty::Scale:
            node->setScale(v.x, v.y);
            break;
        case LayoutProperty::Rotation:
            node->setRotation(v.x);
            break;
        case LayoutProperty::Opacity:
            node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v.x, 0.f, 255.f))));
            break;
        case LayoutProperty::Visible:
            node->setVisible(v.x != 0.f);
            break;
        }
    }
}

} // namespace engine
