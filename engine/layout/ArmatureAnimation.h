#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/layout/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { Start, Complete, LoopComplete };

// Plays an armature's movements. Frames advance with the armature's updates (only while it is
// on the stage); events go to the handler from those updates, never from inside play().
class ArmatureAnimation : public Ref {
public:
    using MovementEventHandler = std::function<void(Armature*, MovementEventType, const std::string& movementId)>;

    // blendFrames < 0: the movement's own blend. loop < 0: the movement's own loop flag;
    // 0: once (then "complete"); > 0: endless (a "loopComplete" per pass).
    void play(const std::string& movement, int blendFrames = -1, int loop = -1);
    void playWithIndex(int index, int blendFrames = -1, int loop = -1);
    // Shows that frame of the current movement and stops there.
    void gotoAndPause(int frame);
    // Stops advancing; the bones keep their pose.
    void pause();
    void resume();
    void stop();

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // A once-played movement reached its end.
    bool isComplete() const { return state_ == State::Complete; }
    // Empty when nothing has been played.
    const std::string& getCurrentMovementID() const;
    float getCurrentFrame() const { return static_cast<float>(frame_); }
    size_t getMovementCount() const;

    void setMovementEventCallFunc(MovementEventHandler handler) { handler_ = std::move(handler); }

private:
    friend class Armature;
    explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}
    // Called by the armature's update.
    void advance(float dt);
    void applyPoses();
    // The current movement's track of each bone (null for none), in the armature's bone order.
    const std::vector<const MovementBoneTrack*>& tracksOfBones();
    void emit(MovementEventType type);

    enum class State { Idle, Playing, Paused, Complete, Stopped };

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    State state_ = State::Idle;
    double frame_ = 0.0;
    bool looping_ = false;
    bool startPending_ = false;
    int blendFrames_ = 0;
    double blendElapsed_ = 0.0;
    std::vector<BonePose> blendFrom_;
    std::vector<const MovementBoneTrack*> boneTracks_;
    MovementEventHandler handler_;
};

} // namespace engine
