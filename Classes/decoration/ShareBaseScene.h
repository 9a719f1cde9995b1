#pragma once

#include <functional>
#include <string>

#include "Depends/Extension/MyRenderTexture.h"
#include "core/ExtensionScene.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "framework/RuntimePermissionDelegate.h"

namespace engine {
class Button;
class Layer;
class Node;
class Ref;
class Sprite;
} // namespace engine
class EatLayer;
class MakeEatLayer;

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

    // A bitable layer holding the picture a step saved in the writable folder under `name`, at its
    // own size; when it cannot be read, a transparent one of `fallback`'s size (eaten at the first
    // measurement), with a warning naming the food. Null when no picture can be made.
    engine::RefPtr<MakeEatLayer> createSavedFood(const char* food, const std::string& name,
                                                 const engine::Size& fallback);

    // The pieces of the bar for an eat scene that keeps its own (not built on this base); each acts
    // for `owner`, on its layers and its host scene.
    // Photo: the button rests a second, the camera sounds, the host is asked for the storage
    // permission with the answer going to `delegate` (set with it as owner).
    static void askForPhoto(ExtensionScene* owner, RuntimePermissionDelegate* delegate, engine::Button* photo);
    // Next: disabled, the rate-us dialog, then the choice scene alone on the stack.
    static void leaveAfterRating(engine::Button* next);
    // Home: the start-over dialog; yes goes home with one scene on the stack.
    static void askToStartOver(ExtensionScene* owner, engine::Button* home);
    // The back key's start-over dialog; its yes runs `beforeLeaving`, then goes home.
    static void askToStartOverByKey(ExtensionScene* owner, std::function<void()> beforeLeaving);
    // The permission answer, logged; a granted photo request runs `granted` 0.01 s later, a
    // refused one shows the no-access notice then.
    static void answerPermission(ExtensionScene* owner, int requestCode, bool granted, std::function<void()> onGranted);
    static engine::RefPtr<engine::RenderTexture> resultRenderOf(ExtensionScene* owner);
    static void savePhotoOf(ExtensionScene* owner);
    // The end of a meal: eat again, next, the cheer and the finish burst; once, until eat again
    // hides its button.
    static void showFinish(ExtensionScene* owner);
    // A burst that removes itself when it is over.
    static void showBurst(engine::Node* parent, const char* list, const engine::Vec2& at, int zOrder);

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

    // What every eat scene does as it is built: its background centred on the background layer
    // (null when the picture is missing), its greeting voice half a second later, and the
    // whole-screen touch layer bound to this base's bite (null when it cannot be made).
    engine::Sprite* addEatBackground(const std::string& path);
    void greetWith(const char* voice);
    EatLayer* addEatTouchLayer();

    // The content layer's food container (made at the first call, emptied at later ones) with the
    // tracker's finished food in it; with `slide` it comes in from the left in 1 s.
    engine::Layer* prepareFoodContainer(engine::Layer* container, bool slide);
    // A picture an earlier step saved in the writable folder, read from the file itself: it is
    // rewritten every round, and a cached copy could be an earlier round's. Null when it is missing
    // or unreadable.
    static engine::RefPtr<engine::Sprite> savedPicture(const std::string& name);
    // The picture drawn at `scale` into a new target of scale x its size, centred, at once; without
    // a picture an empty target of the fallback size. Null when no target can be made.
    static engine::RefPtr<MyRenderTexture> bitableTarget(engine::Sprite* picture, float scale,
                                                         const engine::Size& fallback);

private:
    // A one-button notice on the owner's scene at the dialog tag, unless a dialog is already open there.
    static void showNotice(ExtensionScene* owner, const engine::Size& size, const char* text);
};
