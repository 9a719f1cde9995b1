#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

// The timed bar of the cooking steps: a fill slides into view behind a mask by one fixed step
// per frame update (the frame time is ignored). The bar's length is cut into three zones of
// equal parts; at every part boundary the stage callback runs with a running stage number, and
// the fill takes the zone colours. When full, the bar removes itself from its parent.
class ProgressBarNew : public engine::Node {
public:
    // 1: fills along x; anything else: along y.
    using Direction = int;

    static engine::RefPtr<ProgressBarNew> create(const std::string& fill, const std::string& background,
                                                 const std::string& mask, Direction direction);
    ~ProgressBarNew() override = default;

    void setFlag(float firstZoneEnd, float secondZoneEnd, int parts1, int parts2, int parts3);
    void setColorSegment(const engine::Color3B& colour1, const engine::Color3B& colour2,
                         const engine::Color3B& colour3);
    // Empties the bar and starts it; full after about seconds / 0.03 updates.
    void beginProgress(float seconds);
    // Stops and hides.
    void pauseProgress();
    // Restarts and shows.
    void resumeProgress();
    // Freezes where it is, visible.
    void stopProgress();
    // One update now, as if a frame had passed.
    void doSchedule();

    void update(float dt) override;

    std::function<void(ProgressBarNew* bar, int stage)> onStageCallback;

    engine::Sprite* getFill() const { return fill_; }
    float getStep() const { return step_; }

protected:
    ProgressBarNew() = default;
    bool init(const std::string& fill, const std::string& background, const std::string& mask, Direction direction);

private:
    float length() const;
    // Reports, in order, the stages from the next one whose boundaries lie below `reach`, with
    // their recolouring.
    void reportStagesBefore(float reach, float length);

    Direction direction_ = 1;
    engine::ClippingNode* clip_ = nullptr;
    engine::Sprite* fill_ = nullptr;
    engine::Sprite* background_ = nullptr;
    float step_ = 0.f;
    float firstZoneEnd_ = 0.f, secondZoneEnd_ = 0.f;
    int parts1_ = 0, parts2_ = 0, parts3_ = 0;
    engine::Color3B colour1_{0, 0, 0}, colour2_{0, 0, 0}, colour3_{0, 0, 0};
    // The stage whose boundary comes next; set back to 1 by beginProgress.
    int nextStage_ = 1;
};
