/*
 * Turns the current movement and frame into poses for the armature's bones. Starting a movement
 * records the present poses to blend from and applies frame 0. Each advance then converts time to
 * frames, and applyPoses samples the tracks, mixes in the blend, sets the poses and has the
 * armature place its bones. The state decides whether time moves. Complete and LoopComplete go out
 * after the poses are set, so a handler sees the bones where the event leaves them.
 */
#include "engine/layout/ArmatureAnimation.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/layout/Armature.h"

namespace engine {

namespace {

constexpr const char* kTag = "armature";

// Display index and z-order stay those of `from`. Rotation runs straight between the two numbers
// without wrapping: 350 to 10 at t 0.5 gives 180. The added 0.5 rounds the opacity, so 0 to 255 at
// t 0.5 gives 128.
BonePose lerp(const BonePose& from, const BonePose& to, float t) {
    BonePose pose = from;
    pose.position = from.position.lerp(to.position, t);
    pose.rotation = from.rotation + (to.rotation - from.rotation) * t;
    pose.scaleX = from.scaleX + (to.scaleX - from.scaleX) * t;
    pose.scaleY = from.scaleY + (to.scaleY - from.scaleY) * t;
    pose.opacity = static_cast<uint8_t>(from.opacity + (to.opacity - from.opacity) * t + 0.5f);
    return pose;
}

// Needs at least one keyframe, and frames that strictly increase, or the division could be by
// zero. Before the first key the first pose holds, after the last key the last one. With keys at
// 10 and 20, frame 15 gives t 0.5.
BonePose sample(const MovementBoneTrack& track, double frame) {
    const auto& keys = track.keyframes;
    if (frame <= keys.front().frame) return keys.front().pose;
    size_t k = keys.size() - 1;
    while (keys[k].frame > frame)
        --k;
    if (k + 1 == keys.size() || !keys[k].tween) return keys[k].pose;
    const BoneKeyframe& next = keys[k + 1];
    float t = static_cast<float>((frame - keys[k].frame) / (next.frame - keys[k].frame));
    return lerp(keys[k].pose, next.pose, t);
}

} // namespace

void ArmatureAnimation::play(const std::string& movement, int blendFrames, int loop) {
    int index = armature_->getArmatureData().movementIndex(movement);
    if (index < 0) {
        ELOGW(kTag, "armature %s has no movement %s", armature_->getArmatureName().c_str(), movement.c_str());
        return;
    }
    playWithIndex(index, blendFrames, loop);
}

void ArmatureAnimation::playWithIndex(int index, int blendFrames, int loop) {
    const auto& movements = armature_->getArmatureData().movements;
    if (index < 0 || index >= static_cast<int>(movements.size())) {
        ELOGW(kTag, "armature %s has no movement %d", armature_->getArmatureName().c_str(), index);
        return;
    }
    movement_ = &movements[index];
    // tracksOfBones compares only sizes, so without this it would keep serving the previous
    // movement's tracks.
    boneTracks_.clear();
    state_ = State::Playing;
    frame_ = 0.0;
    looping_ = loop < 0 ? movement_->loop : loop > 0;
    blendFrames_ = blendFrames < 0 ? movement_->blendFrames : blendFrames;
    blendElapsed_ = 0.0;
    // Must be taken before applyPoses below overwrites the poses.
    blendFrom_.clear();
    for (const auto& bone : armature_->getBones())
        blendFrom_.push_back(bone->getPose());
    startPending_ = true;
    applyPoses();
}

void ArmatureAnimation::gotoAndPause(int frame) {
    if (!movement_) return;
    frame_ = std::clamp(frame, 0, movement_->durationFrames);
    // Ends a running blend, so the frame is shown unmixed.
    blendElapsed_ = blendFrames_;
    state_ = State::Paused;
    applyPoses();
}

void ArmatureAnimation::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void ArmatureAnimation::resume() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void ArmatureAnimation::stop() {
    // The movement stays current, but resume acts only on a paused one, so going on needs a new
    // play.
    if (movement_) state_ = State::Stopped;
    startPending_ = false;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return movement_ ? movement_->name : none;
}

size_t ArmatureAnimation::getMovementCount() const { return armature_->getArmatureData().movements.size(); }

void ArmatureAnimation::advance(float dt) {
    if (state_ != State::Playing) return;
    if (startPending_) {
        startPending_ = false;
        emit(MovementEventType::Start);
        // The handler may have stopped or replaced the movement.
        if (state_ != State::Playing) return;
    }
    // An update of 0.5 s at 60 frames per second moves 30 frames.
    double frames = dt * static_cast<double>(armature_->getArmatureData().frameRate);
    frame_ += frames;
    blendElapsed_ += frames;
    const MovementData* movement = movement_;
    double duration = movement->durationFrames;
    // Absorbs the rounding of many small steps, so a 60-frame movement ends on the 60th update.
    constexpr double kEpsilon = 1e-6;
    if (frame_ + kEpsilon < duration) {
        applyPoses();
        return;
    }
    if (!looping_) {
        frame_ = duration;
        // Set before the event, so that a play() made by the handler is not overwritten.
        state_ = State::Complete;
        applyPoses();
        emit(MovementEventType::Complete);
        return;
    }
    int passes = 0;
    // With duration 60, frame 130 gives two passes and leaves 10. The max stops a frame just under
    // 60, which the epsilon counts as the end, from turning negative.
    while (frame_ + kEpsilon >= duration) {
        frame_ = std::max(0.0, frame_ - duration);
        ++passes;
    }
    applyPoses();
    for (int i = 0; i < passes && movement_ == movement && state_ == State::Playing; ++i)
        emit(MovementEventType::LoopComplete);
}

void ArmatureAnimation::applyPoses() {
    if (!movement_) return;
    const auto& bones = armature_->getBones();
    const auto& tracks = tracksOfBones();
    bool blending = blendFrames_ > 0 && blendElapsed_ < blendFrames_;
    float blendT = blending ? static_cast<float>(blendElapsed_ / blendFrames_) : 1.f;
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone* bone = bones[i].get();
        if (bone->isIgnoreMovementBoneData()) continue;
        const MovementBoneTrack* track = tracks[i];
        // A bone without a track goes back to its rest pose, so nothing lingers from an earlier
        // movement.
        BonePose target = track ? sample(*track, frame_) : bone->getRestPose();
        // Bones added since the movement started have no recorded pose and take the target
        // directly.
        if (blending && i < blendFrom_.size()) {
            BonePose blended = lerp(blendFrom_[i], target, blendT);
            // Display and z-order switch at once; lerp alone would hold the old ones until the
            // blend ends.
            blended.displayIndex = target.displayIndex;
            blended.zOrder = target.zOrder;
            target = blended;
        }
        bone->setPose(target);
    }
    armature_->updateBoneTransforms();
}

const std::vector<const MovementBoneTrack*>& ArmatureAnimation::tracksOfBones() {
    const auto& bones = armature_->getBones();
    // Made once per movement, and again when bones were added since.
    if (boneTracks_.size() == bones.size()) return boneTracks_;
    // The keys are views of the names inside the movement's tracks, which outlive this map.
    std::unordered_map<std::string_view, const MovementBoneTrack*> byBone;
    for (const auto& track : movement_->tracks)
        byBone.emplace(track.bone, &track);
    boneTracks_.clear();
    boneTracks_.reserve(bones.size());
    for (const auto& bone : bones) {
        auto it = byBone.find(bone->getName());
        boneTracks_.push_back(it == byBone.end() ? nullptr : it->second);
    }
    return boneTracks_;
}

void ArmatureAnimation::emit(MovementEventType type) {
    if (!handler_) return;
    // The handler may drop the armature or replace the handler; both stay alive for the call.
    RefPtr<Armature> keep(armature_);
    std::string id = getCurrentMovementID();
    auto handler = handler_;
    handler(armature_, type, id);
}

} // namespace engine
