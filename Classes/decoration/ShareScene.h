#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "framework/RuntimePermissionDelegate.h"

namespace engine {
class Button;
class Ref;
} // namespace engine
class DecorateManager;
class EatLayer;

// The eat scene of the decorated drink cup: the cup the decoration scene left in DecorateManager,
// sipped by a touch that begins on the drink and bitten at every touch's end; the photo goes to
// the album "Food"; eat again, next (rate-us, then the choice scene), home and the back key.
class ShareScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<ShareScene> create();
    ~ShareScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void onKeyBackClicked() override;
    void onNotificationCallback(engine::Ref* object) override;
    void onButtonCallback(engine::Button* button) override;
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    void _showEatScene();
    void onEatBeinCallback(const engine::Vec2& point, bool inDrinkRect);
    void onEatEndCallback(const engine::Vec2& point);
    void _savePhoto();
    void _sendEmail();
    // The background and content layers drawn into a new picture of the visible size; null when
    // it cannot be made.
    engine::RefPtr<engine::RenderTexture> getResultRender();
    void onBgCallback(int backgroundNumber);

    static constexpr int kPhotoRequestCode = 1;
    static constexpr long kStoragePermission = 0x800000;
    static constexpr int kTagEmail = 11;
    static constexpr int kTagSeason = 13;
    static constexpr const char* kAlbumName = "Food";
    static constexpr const char* kStartOverText = "Do you want to start over with a new food?";
    static constexpr const char* kNoAccessText =
        "This app does not have access to your photos.You can enable access in Privacy Setting.";

    EatLayer* eatTouchLayer = nullptr;
    engine::Layer* foodContainer = nullptr;
    DecorateManager* decorateManager = nullptr;
    engine::Sprite* backgroundSprite = nullptr;
    engine::Sprite* tableSprite = nullptr;
    engine::RefPtr<engine::Sprite> tapHintSprite;
    bool leavingScene = false;
    int seasonCount = 1;
    bool shareByEmail = false;

protected:
    ShareScene() = default;

private:
    void _onShare(engine::Button* button, bool email);
    void _onNext(engine::Button* button);
    void _onHome(engine::Button* button);
    void _onSeason(engine::Button* button);
    void _showNotice(const engine::Size& size, const char* text);
};
