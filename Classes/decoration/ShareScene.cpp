/*
 * Runs the scene in which the finished food is eaten, photographed and left. init builds the
 * background, then the food with its touch layer, then the buttons. A touch's start may begin a
 * sip, and its end takes one bite through DecorateManager, which holds the food's state and
 * outlives this scene. Photo and e-mail share one permission request, so shareByEmail carries the
 * choice across to the answer. The ways out reset DecorateManager before changing the scene.
 */
#include "decoration/ShareScene.h"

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
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KDVisibleRect.h"
#include "framework/KeypadDispatchCenter.h"
#include "framework/NodeHelper.h"
#include "framework/QNRFileUtility.h"
#include "framework/QNRInternalLibManager.h"
#include "framework/RuntimePermissionManager.h"
#include "framework/SceneManager.h"
#include "framework/SingleTon.h"

using namespace engine;

namespace {
constexpr const char* kTag = "ShareScene";
const Size kSmallDialog(504, 360);
const Size kNoAccessDialog(604.8f, 432);
constexpr float kAnswerDelay = 0.01f;
// asset-ignore: /shotscreen.png
constexpr const char* kEmailPicture = "/shotscreen.png";
constexpr const char* kSavedText = "Your image has been saved to your Camera Roll!";
constexpr int kCentre = KDVisibleRect::Center;

// Popping to the root first means that the replacement swaps the last scene left, so the new one
// stands alone on the stack.
template <class T> void leaveFor() {
    SceneManager::popToRootScene();
    SceneManager::replaceTheScene<T>(true, -1);
}

// A missing particle file gives no burst and no error. The parent holds the particle, which
// removes itself when it ends, so callers keep no pointer.
void burst(Node* parent, const char* list, const Vec2& at, int zOrder) {
    RefPtr<ParticleSystem> particle = NodeHelper::showParticle(list, at);
    if (!particle) return;
    particle->setAutoRemoveOnFinish(true);
    parent->addChild(particle, zOrder);
}
} // namespace

// When the layer fails to initialise, the caller still gets a scene, but an empty one.
RefPtr<Scene> ShareScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<ShareScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

// The RefPtr owns the object before init runs, so a failed init releases it on return.
RefPtr<ShareScene> ShareScene::create() {
    RefPtr<ShareScene> scene(new ShareScene());
    if (!scene->init()) return nullptr;
    return scene;
}

ShareScene::~ShareScene() = default;

void ShareScene::_initData() { setExPath("content/make/"); }

bool ShareScene::init() {
    if (!ExtensionScene::init()) return false;
    // Must come before the first localPath call below, which builds on the folder set here. As a
    // virtual called from init and not from the constructor, it can be overridden by a subclass.
    _initData();
    shareByEmail = false;
    seasonCount = 1;
    RefPtr<Sprite> background = Sprite::create(localPath("bg/bg_2.png"));
    RefPtr<Sprite> table = Sprite::create(localPath("bg/bg_table2.png"));
    if (background) {
        background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToBGLayer(background);
        // The layer owns the sprite; this plain pointer stays null when the picture is missing, so
        // later users test it.
        backgroundSprite = background.get();
    }
    if (table) {
        table->setPosition(KDVisibleRect::getPositionAdapted(Vec2(320, 380), kCentre, KDVisibleRect::Bottom));
        bgLayer->addChild(table, 1);
        tableSprite = table.get();
    }
    _showEatScene();
    uiLayout->showShareUILayout(false);
    uiLayout->showBackLayout(true, false);
    // Below the photo button: in the first place next would cover it.
    uiLayout->showNextLayout2(true, true);
    uiLayout->showQNRMore();
    return true;
}

void ShareScene::onEnter() {
    ExtensionScene::onEnter();
    Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_eat");
}

void ShareScene::onExit() {
    // Neither a late answer of the host nor the sips outlive the scene.
    RuntimePermissionManager::getInstance()->clearGrantedCallback(this);
    // The pointer is null until _showEatScene has run, which is the case when init failed early.
    if (decorateManager) decorateManager->stopDrink();
    AudioHelp::getInstance()->stopDrinkEffect();
    ExtensionScene::onExit();
}

void ShareScene::onNotificationCallback(Ref*) {}

// Sets foodContainer and decorateManager, which the touch and button handlers use without a null
// test, so it has to run before any of them can be called.
void ShareScene::_showEatScene() {
    RefPtr<Layer> container = Layer::create();
    addChildToContentLayer(container);
    foodContainer = container.get();
    decorateManager = DecorateManager::getInstance();
    decorateManager->showFinishedFood(foodContainer);

    RefPtr<EatLayer> touches = EatLayer::create();
    addChildToUILayer(touches);
    touches->eatBeganCallback = [this](const Vec2& at, bool inDrink) { onEatBeinCallback(at, inDrink); };
    touches->eatEndedCallback = [this](const Vec2& at) { onEatEndCallback(at); };
    touches->setDrinkable(true);
    const Vec2 origin = KDVisibleRect::getPositionAdapted(Vec2(310, 610), kCentre, kCentre);
    touches->setDrinkRect(Rect(origin.x, origin.y, 190, 160));
    eatTouchLayer = touches.get();

    // The food starts one visible height below its place and rises by the same height, so it rests
    // at y 0 after 1.5 s: 0.5 s of waiting and 1 s of moving.
    foodContainer->setPosition(0, -visibleSize.height);
    RefPtr<Action> slide = Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(0, visibleSize.height)));
    foodContainer->runAction(slide);
    // A running action belongs to one node, so the touch layer gets its own clone with the same
    // timing.
    eatTouchLayer->runAction(slide->clone());

    tapHintSprite = Sprite::create("content/common/tte.png");
    if (tapHintSprite) {
        addChildToUILayer(tapHintSprite);
        // The hint starts off the right edge and moves left by one visible width: at a width of
        // 640 it goes from 960 to 320. The voice follows 3.5 s after the start (0.5 + 1 + 2).
        KDVisibleRect::setPosition(tapHintSprite.get(), visibleSize.width + 320, 100, kCentre, KDVisibleRect::Top);
        tapHintSprite->runAction(Sequence::create(
            DelayTime::create(0.5f), MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), DelayTime::create(2.f),
            CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_tap_enjoy.mp3"); })));
    }
}

// Starts the sip and its sound together; onEatEndCallback stops both when the touch ends in a
// bite.
void ShareScene::onEatBeinCallback(const Vec2&, bool inDrinkRect) {
    if (!inDrinkRect) return;
    decorateManager->doDrink();
    AudioHelp::getInstance()->playDrinkEffect();
}

void ShareScene::onEatEndCallback(const Vec2& point) {
    // The first touch end sends the hint out by another visible width, from 320 to -320 at a width
    // of 640. Clearing the pointer makes this happen once; the parent keeps the sprite alive until
    // RemoveSelf.
    if (tapHintSprite) {
        tapHintSprite->runAction(
            Sequence::create(MoveBy::create(1.f, Vec2(-visibleSize.width, 0)), RemoveSelf::create()));
        tapHintSprite = nullptr;
    }
    // While the bag is still a child of the container, a touch end goes to the bag and takes no
    // bite. It squashes and recovers for 1 s, then jumps out to the right in 0.5 s and is removed.
    if (Node* bag = foodContainer->getChildByName(DecorateManager::kBagName)) {
        bag->runAction(Sequence::create(ScaleTo::create(0.5f, 1.1f, 0.9f), ScaleTo::create(0.5f, 1.f),
                                        JumpBy::create(0.5f, Vec2(visibleSize.width, 100), 300, 1),
                                        RemoveSelf::create()));
        return;
    }
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("basic/eat.mp3");
    burst(contentLayer, "particle/biting.plist", point, 0);
    // The bite comes before the finishedEat test below, so the bite that eats up the food also
    // triggers the finish.
    decorateManager->doEat(point);
    decorateManager->stopDrink();
    audio->stopDrinkEffect();
    // The visible eat-again button doubles as the mark that the finish has been celebrated.
    // Without this test, each further touch on the eaten food would repeat the cheer and the
    // burst.
    if (!decorateManager->finishedEat() || uiLayout->eatAgainIsShow()) return;
    uiLayout->showEatAgainLayout(false, true);
    audio->playEffect("cheer_star.mp3");
    burst(uiLayer, "particle/finish.plist", visibleSize.toVec2() * 0.5f, 10);
}

void ShareScene::onButtonCallback(Button* button) {
    if (!button) return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagPhoto:
        _onShare(button, false);
        break;
    case kTagEmail:
        _onShare(button, true);
        break;
    case GameUILayoutLayer::kTagEatAgain:
        // Hiding the button also lets the finish come again for the new round. The container is
        // emptied before the food is put back, so the eaten remains do not stay under it.
        button->setVisible(false);
        button->setEnabled(true);
        foodContainer->removeAllChildren();
        decorateManager->showFinishedFood(foodContainer);
        break;
    case GameUILayoutLayer::kTagNext:
        _onNext(button);
        // Next and home return here and do not reach the base handler; the other tags fall through
        // to it after their own work.
        return;
    case GameUILayoutLayer::kTagHome:
        _onHome(button);
        return;
    case kTagSeason:
        _onSeason(button);
        break;
    default:
        break;
    }
    ExtensionScene::onButtonCallback(button);
}

void ShareScene::_onShare(Button* button, bool email) {
    button->setEnabled(false);
    if (!email) AudioHelp::getInstance()->playCameraEffect();
    // The reference keeps the button alive for the second in which the action waits to enable it
    // again.
    RefPtr<Button> pressed(button);
    runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([pressed] { pressed->setEnabled(true); })));
    // Stored before the request because both buttons send the same request code, so the answer
    // alone cannot tell a photo from an e-mail.
    shareByEmail = email;
    RuntimePermissionManager* permissions = RuntimePermissionManager::getInstance();
    permissions->setGrantedCallback(this);
    permissions->requestRuntimePermissions(kPhotoRequestCode, kStoragePermission);
}

void ShareScene::_onNext(Button* button) {
    button->setEnabled(false);
    decorateManager->reset();
    AudioHelp::getInstance()->resetEffect();
    SingleTon<GameDataManager>::getInstance()->foodFinished = true;
    // Whatever the answer; the callable holds nothing of this scene, which may be gone by then.
    RateUsManager::getInstance()->resultCallback = [](int) { leaveFor<ChooseScene>(); };
    RateUsManager::getInstance()->showRateUs(true);
}

void ShareScene::_onHome(Button* button) {
    Scene* scene = hostScene();
    if (!scene) return;
    button->setEnabled(false);
    Dialog* dialog = showDialog(scene, kSmallDialog, nullptr, kStartOverText);
    button->setEnabled(true);
    if (!dialog) return;
    RefPtr<Button> home(button);
    dialog->positiveCallback = [this, home](void*) {
        // This way home does not set leavingScene; the scene is taken off the key dispatcher
        // instead, before the change begins.
        KeypadDispatchCenter::getInstance()->removeDelegate(this);
        home->setEnabled(true);
        DecorateManager::getInstance()->reset();
        AudioHelp::getInstance()->resetEffect();
        leaveFor<HomeScene>();
    };
    dialog->negativeCallback = [home](void*) { home->setEnabled(true); };
}

void ShareScene::_onSeason(Button* button) {
    button->setEnabled(false);
    ++seasonCount;
    // The count starts at 1, so the first press makes it 2 and brings summer, and the second makes
    // it 3 and brings winter. The button shows the season that the next press will bring.
    const bool summer = seasonCount % 2 == 0;
    const std::string background = localPath(summer ? "bg_summer.jpg" : "bg_winter.jpg");
    const std::string picture =
        summer ? "content/common/button/btn_winter.png" : "content/common/button/btn_summer.png";
    RefPtr<Sprite> falling = Sprite::create(background);
    RefPtr<Button> season(button);
    // Copies the paths and holds the button, since it may run a second later, after this method
    // has returned.
    auto finish = [this, season, picture, background] {
        season->loadTextures(picture, picture, picture);
        if (backgroundSprite) backgroundSprite->setTexture(background);
        season->setEnabled(true);
    };
    // Without a picture to drop, the change is made at once, so the button does not stay disabled.
    if (!falling) {
        finish();
        return;
    }
    // Starts one visible height above the background's centre and falls by that height: at 960 it
    // goes from 1440 to 480. The background takes the new texture after the landing, so the old
    // one stays visible during the fall.
    falling->setPosition(visibleSize.width / 2, visibleSize.height * 1.5f);
    addChildToBGLayer(falling);
    falling->runAction(Sequence::create(EaseBounceOut::create(MoveBy::create(1.f, Vec2(0, -visibleSize.height))),
                                        CallFunc::create(finish)));
}

void ShareScene::onBgCallback(int backgroundNumber) {
    if (backgroundSprite) backgroundSprite->setTexture(localPath("bg_winter.jpg"));
    SingleTon<GameDataManager>::getInstance()->backgroundIndex = backgroundNumber;
    burst(uiLayer, "particle/finish.plist", visibleSize.toVec2() * 0.5f, 0);
}

void ShareScene::onKeyBackClicked() {
    Scene* scene = hostScene();
    if (!scene) return;
    // An open dialog takes the back key first: the press closes it and does nothing more.
    if (closeOpenDialog(scene)) return;
    if (leavingScene) return;
    ELOGD(kTag, "========ShareScene::onKeyBackClicked");
    Dialog* dialog = showDialog(scene, kSmallDialog, nullptr, kStartOverText);
    if (!dialog) return;
    dialog->positiveCallback = [this](void*) {
        DecorateManager::getInstance()->reset();
        // Set before the change of scene, which may release this object.
        leavingScene = true;
        leaveFor<HomeScene>();
    };
}

void ShareScene::onPermissionGrantedResult(int requestCode, bool granted) {
    if (requestCode != kPhotoRequestCode) {
        ELOGD(kTag, "-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted ? 1 : 0,
              requestCode);
        return;
    }
    if (granted) {
        ELOGD(kTag, "-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
        // The work waits in an action of this scene, so it runs in a later update and not inside
        // the host's call. shareByEmail is read then.
        runAction(Sequence::create(DelayTime::create(kAnswerDelay), CallFunc::create([this] {
                                       if (shareByEmail)
                                           _sendEmail();
                                       else
                                           _savePhoto();
                                   })));
        return;
    }
    ELOGD(kTag, "-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
    runAction(Sequence::create(DelayTime::create(kAnswerDelay),
                               CallFunc::create([this] { _showNotice(kNoAccessDialog, kNoAccessText); })));
}

RefPtr<RenderTexture> ShareScene::getResultRender() {
    RefPtr<RenderTexture> target =
        RenderTexture::create(static_cast<int>(visibleSize.width), static_cast<int>(visibleSize.height),
                              RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) return nullptr;
    target->beginWithClear(0.f, 0.f, 0.f, 0.f);
    // The UI layer is left out, which keeps the buttons and the tap hint out of the picture.
    target->visit(bgLayer);
    target->visit(contentLayer);
    target->end();
    // Drawing is queued, so it must be carried out before a caller reads the pixels with newImage.
    Renderer::flushCurrent();
    return target;
}

void ShareScene::_savePhoto() {
    RefPtr<RenderTexture> picture = getResultRender();
    RefPtr<Image> image = picture ? picture->newImage() : nullptr;
    // Covers both a missing target and a failed read of its pixels.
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

void ShareScene::_sendEmail() {
    RefPtr<RenderTexture> picture = getResultRender();
    RefPtr<Image> image = picture ? picture->newImage() : nullptr;
    // The file name brings its own leading slash, so the two parts are joined without a separator.
    const std::string path = QNRFileUtility::getStoragePath() + kEmailPicture;
    // The mail is opened after the file has been written; a failure is logged and shows the player
    // nothing.
    if (!image || !image->saveToFile(path, true)) {
        ELOGE(kTag, "the picture for the e-mail could not be written to %s", path.c_str());
        return;
    }
    QNRInternalLibManager::getInstance()->sendEmailAndFilePic(
        "Food!",
        "Look at the Food I just made.Isn't it so lovely? There are still tons of tools and decorations in Food "
        "you'll want to try!Stop hesitating! Download now!You are gonna love it!",
        path);
}

void ShareScene::_showNotice(const Size& size, const char* text) {
    Scene* scene = hostScene();
    if (!scene) return;
    // The dialog is added under this same tag below, so one lookup finds an earlier notice as well
    // as any other dialog using the tag. The first one stays and the new text goes to the log.
    if (scene->getChildByTag(kDialogTag)) {
        ELOGW(kTag, "a dialog is open: the notice \"%s\" is not shown", text);
        return;
    }
    RefPtr<Dialog> dialog = Dialog::create(size, nullptr, 1);
    if (!dialog) return;
    dialog->setContentText(text);
    scene->addChild(dialog, kDialogTag, kDialogTag);
    // The visible area need not begin at the scene's origin, so the dialog is moved to where it
    // does.
    dialog->setPosition(Director::getInstance()->getVisibleOrigin());
}
