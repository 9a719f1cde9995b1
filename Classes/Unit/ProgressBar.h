#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The simpler timed bar: a pulsing marker travels along a background picture by one fixed step
// per frame update (the frame time is ignored). Passing the two set percentages changes its
// picture and reports stages 1 and 2; reaching the far edge stops it and reports stage 3.
class ProgressBar : public engine::Node {
public:
    // 1: travels along x; anything else: along y.
    using Direction = int;

    static engine::RefPtr<ProgressBar> create(const std::string& background, const std::string& markerStart,
                                              const std::string& markerFirst, const std::string& markerSecond,
                                              Direction direction);
    ~ProgressBar() override = default;

    // Percentages 0 … 100 of the length; the third argument has no effect.
    void setPercentStage(int firstPercent, int secondPercent, int unused);
    // From the near edge with the start picture; about seconds / 0.03 updates to the far edge.
    void beginProgress(float seconds);
    // Freezes the marker and its pulse, still visible.
    void pauseProgress();
    void resumeProgress();
    void stopProgress();
    // One update now (the frame time it passes is ignored).
    void doSchedule();

    void update(float dt) override;

    std::function<void(int stage)> stageCallback;

    engine::Sprite* getBackground() const { return background_; }
    engine::Sprite* getMarker() const { return marker_; }
    float getStep() const { return step_; }

protected:
    ProgressBar() = default;
    bool init(const std::string& background, const std::string& markerStart, const std::string& markerFirst,
              const std::string& markerSecond, Direction direction);

private:
    float length() const;
    engine::Vec2 startPlace() const;
    void report(int stage);

    std::string backgroundPath_, markerStartPath_, markerFirstPath_, markerSecondPath_;
    Direction direction_ = 1;
    int firstPercent_ = 100;
    int secondPercent_ = 0;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* marker_ = nullptr;
    float step_ = 0.f;
    // Reached the far edge: a resume does not run it on (nor report stage 3 again).
    bool full_ = false;
};
