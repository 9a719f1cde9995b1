#include "decoration/ShareBaseScene.h"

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
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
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

void ShareBaseScene::onButtonCallback(Button* button) {
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagPhoto:
        _onPhoto(button);
        break;
    case GameUILayoutLayer::kTagEatAgain:
        button->setVisible(false);
        button->setEnabled(true);
        AudioHelp::getInstance()->resetEffect();
        _reset();
        break;
    case GameUILayoutLayer::kTagNext:
        _onNext(button);
        return;
    case GameUILayoutLayer::kTagHome:
        _onHome(button);
        return;
    default:
        break;
    }
    ExtensionScene::onButtonCallback(button);
}

void ShareBaseScene::_onPhoto(Button* button) {
    // Against double presses: the button rests for a second.
    button->setEnabled(false);
    AudioHelp::getInstance()->playCameraEffect();
    RefPtr<Button> pressed(button);
    runAction(
        Sequence::create(DelayTime::create(kPhotoRest), CallFunc::create([pressed] { pressed->setEnabled(true); })));
    shareMode = kPhotoMode;
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    permissions->setGrantedCallback(this);
    permissions->requestRuntimePermissions(kPhotoRequestCode, kStoragePermission);
}

void ShareBaseScene::_onNext(Button* button) {
    button->setEnabled(false);
    GameDataManager::getInstance()->foodFinished = true;
    // Whatever the answer; the callable holds nothing of this scene, which may be gone by then.
    RateUsManager::getInstance()->resultCallback = [](int) { leaveFor<ChooseScene>(); };
    RateUsManager::getInstance()->showRateUs(true);
}

void ShareBaseScene::_onHome(Button* button) {
    Scene* scene = hostScene();
    if (!scene) return;
    button->setEnabled(false);
    Dialog* dialog = showDialog(scene, kSmallDialog, nullptr, kStartOverText);
    button->setEnabled(true);
    if (!dialog) return;
    RefPtr<Button> home(button);
    dialog->positiveCallback = [this, home](void*) {
        KeypadDispatchCenter::getInstance()->removeDelegate(this);
        home->setEnabled(true);
        AudioHelp::getInstance()->resetEffect();
        leaveFor<HomeScene>();
    };
    dialog->negativeCallback = [home](void*) { home->setEnabled(true); };
}

void ShareBaseScene::onKeyBackClicked() {
    Scene* scene = hostScene();
    if (!scene) return;
    if (closeOpenDialog(scene)) return;
    if (leavingScene) return;
    Dialog* dialog = showDialog(scene, kSmallDialog, nullptr, kStartOverText);
    if (!dialog) return;
    dialog->positiveCallback = [this](void*) {
        _reset();
        leavingScene = true;
        leaveFor<HomeScene>();
    };
}

void ShareBaseScene::onPermissionGrantedResult(int requestCode, bool granted) {
    if (requestCode != kPhotoRequestCode) {
        ELOGD(kTag, "-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted ? 1 : 0,
              requestCode);
        return;
    }
    if (granted) {
        ELOGD(kTag, "-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
        runAction(Sequence::create(DelayTime::create(kAnswerDelay), CallFunc::create([this] {
                                       if (shareMode == kPhotoMode) _savePhoto();
                                   })));
        return;
    }
    ELOGD(kTag, "-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
    runAction(Sequence::create(DelayTime::create(kAnswerDelay),
                               CallFunc::create([this] { _showNotice(kNoAccessDialog, kNoAccessText); })));
}

RefPtr<RenderTexture> ShareBaseScene::getResultRender() {
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                              RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    target->visit(bgLayer);
    target->visit(contentLayer);
    target->end();
    Renderer::flushCurrent();
    return target;
}

void ShareBaseScene::_savePhoto() {
    RefPtr<RenderTexture> picture = getResultRender();
    RefPtr<Image> image = picture ? picture->newImage() : nullptr;
    if (!image) {
        ELOGE(kTag, "the photo could not be drawn");
        _showNotice(kNoAccessDialog, kNoAccessText);
        return;
    }
    QNRInternalLibManager::getInstance()->saveToAlbum(
        image.get(),
        [this](bool saved) {
            if (saved)
                _showNotice(kSmallDialog, kSavedText);
            else
                _showNotice(kNoAccessDialog, kNoAccessText);
        },
        kAlbumName);
}

void ShareBaseScene::_showNotice(const Size& size, const char* text) {
    Scene* scene = hostScene();
    if (!scene) return;
    if (scene->getChildByTag(kDialogTag)) {
        ELOGW(kTag, "a dialog is open: the notice \"%s\" is not shown", text);
        return;
    }
    RefPtr<Dialog> dialog = Dialog::create(size, nullptr, 1);
    if (!dialog) return;
    dialog->setContentText(text);
    scene->addChild(dialog, kDialogTag, kDialogTag);
    dialog->setPosition(Director::getInstance()->getVisibleOrigin());
}

void ShareBaseScene::onEatBeinCallback(const Vec2&, bool) {}

void ShareBaseScene::onEatEndCallback(const Vec2& point) {
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("basic/eat.mp3");
    addBurst(contentLayer, "particle/biting.plist", point, 0);
    DecorateManager* tracker = DecorateManager::getInstance();
    tracker->doEat(point);
    tracker->stopDrink();
    audio->stopDrinkEffect();
    if (tracker->finishedEat()) showEatFinished();
}

void ShareBaseScene::showEatFinished() {
    if (uiLayout->eatAgainIsShow()) return;
    uiLayout->showEatAgainLayout(false, true);
    uiLayout->showNextLayout2(true, true);
    AudioHelp::getInstance()->playEffect("cheer_star.mp3");
    addBurst(uiLayer, "particle/finish.plist", visibleSize.toVec2() * 0.5f, 10);
}

void ShareBaseScene::addBurst(Node* parent, const char* list, const Vec2& at, int zOrder) {
    RefPtr<ParticleSystem> particle = NodeHelper::showParticle(list, at);
    if (!particle || !parent) return;
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, zOrder);
}
