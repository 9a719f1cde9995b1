#pragma once

#include <vector>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine
class ProgressBarNew;

// The second fries step, a physics scene: the oil heats, raw fries tumble from a plate into the
// basket, the basket goes into the oil and must be lifted when they are golden; left too long
// they burn and a new plate comes.
class FriesFryPotatoScene : public ExtensionScene {
public:
    static constexpr int kFryCount = 30;
    // Physics steps per frame and their length, whatever the frame time.
    static constexpr int kStepsPerFrame = 3;
    static constexpr float kStep = 1.0f / 180.0f;

    // Where the frying timer's first two zones end on a fill of that width (fill units): 70 and
    // 104 as designed, scaled down with a narrow fill so that burning and the retry still come.
    struct TimerZones {
        float ready;
        float burnt;
    };
    static TimerZones timerZones(float fillWidth);

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<FriesFryPotatoScene> create();
    ~FriesFryPotatoScene() override;

    void onEnter() override;
    void update(float dt) override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    void _initData();

    void updateStart(float dt);
    void _onProgressCallback(ProgressBarNew* bar, int stage);
    void _showThermomter();
    void _showPotatoPlate();
    void _showSalt();
    void _pourPotato();
    void _doFry();
    void _finish();

    engine::Sprite* background = nullptr;
    engine::Sprite* oil = nullptr;
    engine::Sprite* basketBack = nullptr;
    DragNode* basket = nullptr;
    DragNode* plate = nullptr;
    DragNode* salt = nullptr;
    std::vector<engine::Sprite*> fries;
    ProgressBarNew* progressBar = nullptr;

protected:
    FriesFryPotatoScene() = default;

private:
    void showBasket();
    bool onOil(DragNode* prop) const;
    void pourPlate();
    void putSalt();
    void saltLeaves();
    void retry();
    void showDoneness(int doneness);
};
