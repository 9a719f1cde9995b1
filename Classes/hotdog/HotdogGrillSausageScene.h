#pragma once

#include <array>
#include <map>
#include <vector>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

// The hot dog's third step: three greased sausages dragged into the grill pan, each taking the
// lowest free place and cooking by itself through eight pictures, then served on a plate.
class HotdogGrillSausageScene : public ExtensionScene {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HotdogGrillSausageScene> create();

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void dragNodeTouchBegin(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchMoved(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeTouchEnded(DragNode* prop, const engine::Vec2& point) override;
    void dragNodeClicked(DragNode* prop, const engine::Vec2& point) override;
    virtual void _initData();

    static constexpr int kSausages = 3;
    static constexpr float kSecondsPerPicture = 5.f;
    static constexpr int kCookPictures = 8;

    engine::Sprite* background = nullptr;
    engine::Sprite* stove = nullptr;
    engine::Sprite* flame = nullptr;
    engine::Sprite* pan = nullptr;
    engine::Sprite* panOil = nullptr;
    engine::Sprite* leftPlate = nullptr;
    engine::Sprite* rightPlate = nullptr;
    std::array<bool, kSausages> grillPlaces{};
    std::map<int, DragNode*> grilling;
    std::vector<DragNode*> served;

protected:
    HotdogGrillSausageScene() = default;

private:
    void _showStove();
    void _showPlate();
    void _showPlateRight();
    void _doFry(DragNode* sausage);
    void _finishFry(DragNode* sausage);

    void cooked(DragNode* sausage);
    void jump(DragNode* sausage);

    bool warned_ = false;
};
