/*
 * Common ground of the scenes where finished food is eaten: it wires the buttons, the back key,
 * photo saving and the bites. A touch that ends travels from EatLayer to onEatEndCallback, which
 * passes the bite to DecorateManager and shows the finish buttons once that reports the food
 * eaten. A photo goes from the button through the permission request and its answer to an
 * off-screen drawing and the album. Several helpers take the owner scene as an argument and work
 * on that scene's layers, dialogs and actions.
 */
#include "decoration/ShareBaseScene.h"

#include <utility>

#include "Depends/Extension/MyRenderTexture.h"
#include "core/AudioHelp.h"
#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/RateUsManager.h"
#include "core/ShowDialog.h"
#include "decoration/DecorateManager.h"
#include "decoration/EatLayer.h"
#include "decoration/MakeEatLayer.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KeypadDispatchCenter.h"
#include "framework/NodeHelper.h"
#include "framework/QNRInternalLibManager.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SceneManager.h"

using namespace engine;

namespace {
constexpr const char* kTag = "ShareBaseScene";
const Size kSmallDialog(504, 360);
const Size kNoAccessDialog(604.8f, 432);
constexpr float kPhotoRest = 1.f;
constexpr float kAnswerDelay = 0.01f;

// Every way out of an eat scene leaves only the scene it goes to on the stack.
template <class T> void leaveFor() {
    // Replacing swaps only the top scene, so the ones stacked above the root have to go first.
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<T>(true, -1);
}

} // namespace

ShareBaseScene::~ShareBaseScene() = default;

bool ShareBaseScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    uiLayout->showShareUILayout(false);
    uiLayout->showBackLayout(true, false);
    uiLayout->showQNRMore();
    uiLayout->showMenuUILayout(true);
    return true;
}

void ShareBaseScene::_initData() { setExPath("content/make/"); }

// Nothing to restore here; it is run by the eat-again button and before leaving by the back key.
void ShareBaseScene::_reset() {}

void ShareBaseScene::onEnter() {
    ExtensionScene::onEnter();
    Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_eat");
}

void ShareBaseScene::onExit() {
    // A late answer of the host (the player left while it asked) reaches nobody.
    RuntimePermissionManager::getInstance()->clearGrantedCallback(this);
    ExtensionScene::onExit();
}

void ShareBaseScene::onNotificationCallback(Ref*) {}

// Photo, eat-again and unknown tags go on to the base handler; next and home return early, as they
// lead out of the scene.
void ShareBaseScene::onButtonCallback(Button* button) {
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagPhoto:
        shareMode = kPhotoMode;
        askForPhoto(this, this, button);
        break;
    case GameUILayoutLayer::kTagEatAgain:
        button->setVisible(false);
        // Hidden but left enabled, so that it can be pressed when the next finish shows it again.
        button->setEnabled(true);
        AudioHelp::getInstance()->resetEffect();
        _reset();
        break;
    case GameUILayoutLayer::kTagNext:
        leaveAfterRating(button);
        return;
    case GameUILayoutLayer::kTagHome:
        askToStartOver(this, button);
        return;
    default:
        break;
    }
    ExtensionScene::onButtonCallback(button);
}

void ShareBaseScene::askForPhoto(ExtensionScene* owner, RuntimePermissionDelegate* delegate, Button* photo) {
    // Against double presses: the button rests for a second.
    photo->setEnabled(false);
    AudioHelp::getInstance()->playCameraEffect();
    // The counted reference keeps the button alive until the delayed action has used it.
    RefPtr<Button> pressed(photo);
    owner->runAction(
        Sequence::create(DelayTime::create(kPhotoRest), CallFunc::create([pressed] { pressed->setEnabled(true); })));
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    // Registered before the request, so that even an immediate answer finds its delegate.
    permissions->setGrantedCallback(delegate);
    permissions->requestRuntimePermissions(kPhotoRequestCode, kStoragePermission);
}

// The button is not enabled again, since each answer leads to ChooseScene. The result callback has
// to be in place before the rating question is shown.
void ShareBaseScene::leaveAfterRating(Button* next) {
    next->setEnabled(false);
    GameDataManager::getInstance()->foodFinished = true;
    // Whatever the answer; the callable holds nothing of the scene, which may be gone by then.
    RateUsManager::getInstance()->resultCallback = [](int) { leaveFor<ChooseScene>(); };
    RateUsManager::getInstance()->showRateUs(true);
}

// The button is blocked only while the dialog is being built; if none appears, it is already
// usable again and the player stays.
void ShareBaseScene::askToStartOver(ExtensionScene* owner, Button* home) {
    Scene* scene = owner->hostScene();
    if (!scene) return;
    home->setEnabled(false);
    Dialog* dialog = showDialog(scene, kSmallDialog, nullptr, kStartOverText);
    home->setEnabled(true);
    if (!dialog) return;
    RefPtr<Button> button(home);
    dialog->positiveCallback = [owner, button](void*) {
        // The owner is about to be replaced, so back key presses must no longer reach it.
        KeypadDispatchCenter::getInstance()->removeDelegate(owner);
        button->setEnabled(true);
        AudioHelp::getInstance()->resetEffect();
        leaveFor<HomeScene>();
    };
    dialog->negativeCallback = [button](void*) { button->setEnabled(true); };
}

// Same question as askToStartOver, but with no button to enable again, so a refusal needs no
// callback. `beforeLeaving` may be empty; it runs while the old scene is still in place.
void ShareBaseScene::askToStartOverByKey(ExtensionScene* owner, std::function<void()> beforeLeaving) {
    Scene* scene = owner->hostScene();
    if (!scene) return;
    Dialog* dialog = showDialog(scene, kSmallDialog, nullptr, kStartOverText);
    if (!dialog) return;
    dialog->positiveCallback = [beforeLeaving = std::move(beforeLeaving)](void*) {
        if (beforeLeaving) beforeLeaving();
        leaveFor<HomeScene>();
    };
}

// One press does one thing: an open dialog is closed first, and only a press with none open asks
// to start over.
void ShareBaseScene::onKeyBackClicked() {
    Scene* scene = hostScene();
    if (!scene) return;
    if (closeOpenDialog(scene)) return;
    // Once the player has agreed to leave, further presses must not raise the question again
    // during the change of scene.
    if (leavingScene) return;
    askToStartOverByKey(this, [this] {
        _reset();
        leavingScene = true;
    });
}

void ShareBaseScene::onPermissionGrantedResult(int requestCode, bool granted) {
    answerPermission(this, requestCode, granted, [this] {
        // The mode was set when the photo button was pressed; a grant in another mode saves
        // nothing.
        if (shareMode == kPhotoMode) _savePhoto();
    });
}

// Answers to other request codes are only logged. For the photo code both outcomes are put off by
// 0.01 s as an action of the owner, so the saving or the notice runs from the scene's own update
// and not inside the host's call.
void ShareBaseScene::answerPermission(ExtensionScene* owner, int requestCode, bool granted,
                                      std::function<void()> onGranted) {
    if (requestCode != kPhotoRequestCode) {
        ELOGD(kTag, "-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted ? 1 : 0,
              requestCode);
        return;
    }
    if (granted) {
        ELOGD(kTag, "-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
        owner->runAction(Sequence::create(DelayTime::create(kAnswerDelay), CallFunc::create(std::move(onGranted))));
        return;
    }
    ELOGD(kTag, "-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
    owner->runAction(Sequence::create(DelayTime::create(kAnswerDelay), CallFunc::create([owner] {
                                          showNotice(owner, kNoAccessDialog, kNoAccessText);
                                      })));
}

RefPtr<RenderTexture> ShareBaseScene::getResultRender() { return resultRenderOf(this); }

// Draws the background first and the content over it on a transparent ground. The UI layer is not
// visited, so buttons do not appear in the photo. Null when the target cannot be made.
RefPtr<RenderTexture> ShareBaseScene::resultRenderOf(ExtensionScene* owner) {
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                              RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    target->visit(owner->bgLayer);
    target->visit(owner->contentLayer);
    target->end();
    // The queued drawing must be carried out before a caller reads the pixels back, as savePhotoOf
    // does.
    Renderer::flushCurrent();
    return target;
}

void ShareBaseScene::_savePhoto() { savePhotoOf(this); }

void ShareBaseScene::savePhotoOf(ExtensionScene* owner) {
    RefPtr<RenderTexture> picture = resultRenderOf(owner);
    // A missing target and a failed read-back both end as a null image, so one check covers them.
    RefPtr<Image> image = picture ? picture->newImage() : nullptr;
    if (!image) {
        ELOGE(kTag, "the photo could not be drawn");
        showNotice(owner, kNoAccessDialog, kNoAccessText);
        return;
    }
    QNRInternalLibManager::getInstance()->saveToAlbum(
        image.get(),
        [owner](bool saved) {
            if (saved)
                showNotice(owner, kSmallDialog, kSavedText);
            else
                showNotice(owner, kNoAccessDialog, kNoAccessText);
        },
        kAlbumName);
}

// At most one dialog is open on a scene: while a child with the dialog tag exists, the notice is
// logged and dropped, not queued.
void ShareBaseScene::showNotice(ExtensionScene* owner, const Size& size, const char* text) {
    Scene* scene = owner->hostScene();
    if (!scene) return;
    if (scene->getChildByTag(kDialogTag)) {
        ELOGW(kTag, "a dialog is open: the notice \"%s\" is not shown", text);
        return;
    }
    RefPtr<Dialog> dialog = Dialog::create(size, nullptr, 1);
    if (!dialog) return;
    dialog->setContentText(text);
    // The same constant serves as drawing order and as tag; the tag is what the check above looks
    // for.
    scene->addChild(dialog, kDialogTag, kDialogTag);
    dialog->setPosition(Director::getInstance()->getVisibleOrigin());
}

// Without a container a new layer is made under the content layer, which then holds it, so the
// returned pointer outlives the local reference. A given container is emptied first, or the food
// would be shown twice.
Layer* ShareBaseScene::prepareFoodContainer(Layer* container, bool slide) {
    if (!container) {
        RefPtr<Layer> made = Layer::create();
        addChildToContentLayer(made);
        container = made.get();
    } else {
        container->removeAllChildren();
    }
    DecorateManager::getInstance()->showFinishedFood(container);
    if (slide) {
        // MoveBy is relative, so the start has to be set first: at a visible width of 640 the food
        // starts at x = -640 and ends at 0 one second later. Without the slide the position is
        // left alone.
        container->setPosition(-visibleSize.width, 0);
        container->runAction(MoveBy::create(1.f, Vec2(visibleSize.width, 0)));
    }
    return container;
}

// Reads the file from the writable folder and builds a new texture on every call. Null when the
// file is absent, cannot be decoded or gives no texture, so callers need a fallback.
RefPtr<Sprite> ShareBaseScene::savedPicture(const std::string& name) {
    const std::string path = FileUtils::getInstance()->getWritablePath() + name;
    if (!FileUtils::getInstance()->isFileExist(path)) return nullptr;
    RefPtr<Image> image = Image::createFromFile(path);
    RefPtr<Texture2D> texture = image ? Texture2D::createWithImage(image.get()) : nullptr;
    return texture ? Sprite::createWithTexture(texture.get()) : nullptr;
}

RefPtr<MyRenderTexture> ShareBaseScene::bitableTarget(Sprite* picture, float scale, const Size& fallback) {
    const Size size = picture ? picture->getContentSize() * scale : fallback;
    RefPtr<MyRenderTexture> target =
        MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!target) {
        ELOGE(kTag, "no bitable picture of %g x %g", size.width, size.height);
        return nullptr;
    }
    target->setPosition(0, 0);
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    if (picture) {
        // The sprite belongs to the caller and may be on stage, so its position and scale are
        // borrowed for the drawing and put back afterwards.
        const Vec2 kept = picture->getPosition();
        const float keptScale = picture->getScale();
        picture->setPosition(size.width / 2, size.height / 2);
        picture->setScale(scale);
        target->visit(picture);
        picture->setPosition(kept);
        picture->setScale(keptScale);
    }
    target->end();
    // Makes the pixels final before the target is bitten or measured.
    Renderer::flushCurrent();
    return target;
}

void ShareBaseScene::showBurst(Node* parent, const char* list, const Vec2& at, int zOrder) {
    RefPtr<ParticleSystem> particle = NodeHelper::showParticle(list, at);
    if (!particle || !parent) return;
    // Each bite adds a particle system; without this the spent ones would pile up under the
    // parent.
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, zOrder);
}

void ShareBaseScene::showFinish(ExtensionScene* owner) {
    // The visible eat-again button marks the finish as already shown, so the cheer and the
    // particles are not repeated.
    if (owner->uiLayout->eatAgainIsShow()) return;
    owner->uiLayout->showEatAgainLayout(false, true);
    owner->uiLayout->showNextLayout2(true, true);
    AudioHelp::getInstance()->playEffect("cheer_star.mp3");
    showBurst(owner->uiLayer, "particle/finish.plist", visibleSize.toVec2() * 0.5f, 10);
}

// The background layer holds the sprite; the pointer returned is only for further placing and is
// null when the picture is missing.
Sprite* ShareBaseScene::addEatBackground(const std::string& path) {
    RefPtr<Sprite> bg = Sprite::create(path);
    if (!bg) return nullptr;
    bg->setPosition(visibleSize.toVec2() * 0.5f);
    addChildToBGLayer(bg);
    return bg.get();
}

void ShareBaseScene::greetWith(const char* voice) {
    // The callback runs half a second later, when the caller's characters may be gone, so it
    // carries its own copy.
    const std::string name = voice;
    runAction(Sequence::create(DelayTime::create(0.5f),
                               CallFunc::create([name] { AudioHelp::getInstance()->playEffect(name); })));
}

// The UI layer holds the touch layer, whose callbacks lead back into this scene. They are reached
// through small lambdas, so the two handlers below get the touch points.
EatLayer* ShareBaseScene::addEatTouchLayer() {
    RefPtr<EatLayer> touches = EatLayer::create();
    if (!touches) return nullptr;
    addChildToUILayer(touches);
    touches->eatBeganCallback = [this](const Vec2& at, bool inDrink) { onEatBeinCallback(at, inDrink); };
    touches->eatEndedCallback = [this](const Vec2& at) { onEatEndCallback(at); };
    return touches.get();
}

void ShareBaseScene::onEatBeinCallback(const Vec2&, bool) {}

// The bite is made before finishedEat is asked, so the bite that completes the meal also triggers
// the finish. Drinking is stopped both in the tracker and in the sound, whatever the bite hit.
void ShareBaseScene::onEatEndCallback(const Vec2& point) {
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("basic/eat.mp3");
    showBurst(contentLayer, "particle/biting.plist", point, 0);
    DecorateManager* tracker = DecorateManager::getInstance();
    tracker->doEat(point);
    tracker->stopDrink();
    audio->stopDrinkEffect();
    if (!tracker->finishedEat() || uiLayout->eatAgainIsShow()) return;
    showFinish(this);
}

// A missing picture is not fatal: a transparent target of the fallback size takes its place and
// the scene still gets a layer to bite. Null only when the target or the layer cannot be made.
RefPtr<MakeEatLayer> ShareBaseScene::createSavedFood(const char* food, const std::string& name, const Size& fallback) {
    RefPtr<Sprite> picture = savedPicture(name);
    if (!picture)
        ELOGW(kTag, "no %s picture at %s: an empty one is eaten", food,
              (FileUtils::getInstance()->getWritablePath() + name).c_str());
    // Scale 1 keeps the saved size: a 600 x 400 picture gives a 600 x 400 target and the fallback
    // is ignored.
    RefPtr<MyRenderTexture> target = bitableTarget(picture.get(), 1.f, fallback);
    if (!target) return nullptr;
    RefPtr<MakeEatLayer> layer = MakeEatLayer::create();
    // The layer takes its own reference to the target, which therefore outlives this function.
    if (layer) layer->setRenderTexture(target.get());
    return layer;
}
