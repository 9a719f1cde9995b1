#pragma once

#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "framework/RuntimePermissionDelegate.h"

namespace engine {
class Button;
class Node;
class Ref;
} // namespace engine

// The base of the eat scenes: the button bar round the eating (photo to the album after the
// host's permission, eat again, next through the rate-us dialog to the choice scene, home and the
// back key through the start-over dialog) and the bite every eat scene takes at a touch's end.
// Each eat scene builds its food in _initData's folder and rebuilds it in _reset.
class ShareBaseScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    ~ShareBaseScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    void onKeyBackClicked() override;
    void onNotificationCallback(engine::Ref* object) override;
    void onButtonCallback(engine::Button* button) override;
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();
    virtual void _reset();

    // The scene's background and content layers (not its buttons) drawn into a new picture of the
    // visible size; null when it cannot be made.
    engine::RefPtr<engine::RenderTexture> getResultRender();
    void _savePhoto();

    // An eat layer's touch start: nothing here.
    virtual void onEatBeinCallback(const engine::Vec2& point, bool inDrink);
    // An eat layer's touch end: one bite at the point; the first time the tracker reports the food
    // eaten up (again), the eat-again and next buttons, the cheer and the finish burst.
    virtual void onEatEndCallback(const engine::Vec2& point);

    static constexpr int kPhotoMode = 1;
    static constexpr int kPhotoRequestCode = 1;
    static constexpr long kStoragePermission = 0x800000;
    static constexpr const char* kAlbumName = "Tovanu";
    static constexpr const char* kStartOverText = "Do you want to start over with a new food?";
    static constexpr const char* kSavedText = "Your image has been saved to your Camera Roll!";
    static constexpr const char* kNoAccessText =
        "This app does not have access to your photos.You can enable access in Privacy Setting.";

    // What the permission answer is for: 1 photo; -1 before any press.
    int shareMode = -1;
    // Set once the back key's start-over has begun the way home; later back keys are ignored.
    bool leavingScene = false;

protected:
    ShareBaseScene() = default;
    // The food is eaten up: the eat-again and next buttons, the cheer and the finish burst; once,
    // until eat again hides its button.
    void showEatFinished();
    // A burst that removes itself when it is over.
    static void addBurst(engine::Node* parent, const char* list, const engine::Vec2& at, int zOrder);

private:
    void _onPhoto(engine::Button* button);
    void _onNext(engine::Button* button);
    void _onHome(engine::Button* button);
    // A one-button notice on the scene at the dialog tag, unless a dialog is already open there.
    void _showNotice(const engine::Size& size, const char* text);
};
