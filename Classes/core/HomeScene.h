#pragma once

#include <array>

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "framework/RuntimePermissionDelegate.h"

namespace engine {
class Scene;
}
class QNRMoreGameButton;

// The title scene: five food pictures that breathe, gather and burst apart with two showers,
// the sliding logo, the start, rate and privacy buttons, music and two voice lines. Start opens
// the choice scene; the back key asks whether to quit.
class HomeScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<HomeScene> create();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onKeyBackClicked() override;
    void onButtonCallback(engine::Button* button) override;
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    void clickedMoreGameButton();
    void _onStart();
    void _showParticle();

    // Where the five food pictures stand, in design units, in picture order.
    static const std::array<engine::Vec2, 5> sHomeItemPositions;
    // Where picture i gathers and how far it bursts out, for a visible area of that size.
    static engine::Vec2 gatheringPoint(int i, const engine::Size& visible);
    static engine::Vec2 burstMove(int i);

    static constexpr const char* kPrivacyUrl = "https://tovanu.example/privacy";

protected:
    HomeScene() = default;

private:
    void _burst(engine::Node* firstPicture);

    QNRMoreGameButton* moreGameButton = nullptr;
};
