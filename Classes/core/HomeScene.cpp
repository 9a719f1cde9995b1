/*
 * Builds the title screen and runs its opening as timed actions. init sets the resource folder
 * first, then adds the background, the food pictures, the logo, the voice lines and the music; a
 * picture that can't be loaded is left out and the scene still opens. About 2.6 s in, the first
 * food picture's action calls _burst, which asks the shared button bar for the home buttons and
 * starts two particle showers. Taps arrive in onButtonCallback, which picks the action by the
 * button's tag.
 */
#include "core/HomeScene.h"

#include <climits>
#include <string>

#include "core/AudioHelp.h"
#include "core/ChooseScene.h"
#include "core/Dialog.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUILayoutLayer.h"
#include "core/ShowDialog.h"
#include "decoration/DecorateManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "framework/Analytics.h"
#include "framework/KDVisibleRect.h"
#include "framework/QNRMoreGameButton.h"
#include "framework/QNRMoreGameManager.h"
#include "framework/SceneManager.h"
#include "framework/ZBSystemFunction.h"

using namespace engine;

namespace {
const char* const kTag = "HomeScene";
using B = KDVisibleRect::BorderType;

// The lower bound of 0 matters: callers take remainders of the result as picture numbers and
// offsets, and a negative value would give a negative remainder.
int randomNumber() { return Random::shared().nextInt(0, INT_MAX); }

// A picture of the scene's folder on a layer; a missing one is logged and left out.
RefPtr<Sprite> picture(const std::string& path) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) ELOGE(kTag, "home picture %s is missing", path.c_str());
    return sprite;
}
} // namespace

const std::array<Vec2, 5> HomeScene::sHomeItemPositions = {Vec2(170, 580), Vec2(24, 424), Vec2(160, 210),
                                                           Vec2(610, 490), Vec2(620, 260)};

// If the layer can't be made, the caller still gets a scene, but an empty one, not null.
RefPtr<Scene> HomeScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    if (RefPtr<HomeScene> layer = create()) scene->addChild(layer.get());
    return scene;
}

RefPtr<HomeScene> HomeScene::create() {
    RefPtr<HomeScene> home(new HomeScene());
    if (!home->init()) return nullptr;
    return home;
}

// Virtual, so a subclass can name another folder. init calls it before the first localPath.
void HomeScene::_initData() { setExPath("content/start/"); }

// The pictures form two columns near the middle: 0 to 2 go left by 20, 40 and 60, while 3 and 4 go
// right by 20 and 40. k skips the value 3, so picture 3 takes the middle height and picture 4 the
// low one. For a 640 x 960 area, picture 0 gathers at (300, 404) and picture 4 at (360, 364).
Vec2 HomeScene::gatheringPoint(int i, const Size& visible) {
    const int k = i < 3 ? i : i + 1;
    return Vec2(visible.width / 2 + static_cast<float>((i % 3 + 1) * (40 * (i / 3) - 20)),
                0.4f * visible.height + static_cast<float>(20 * (1 - k % 3)));
}

// Relative moves, not positions: pictures 0 to 2 fly left by (-50, 110), (-100, 0) and (-50,
// -110), pictures 3 and 4 right by (50, 110) and (100, 0).
Vec2 HomeScene::burstMove(int i) {
    const int k = i < 3 ? i : i + 1;
    const int side = k < 3 ? -1 : 1;
    return Vec2(static_cast<float>(side * 50 * (k % 2 + 1)), static_cast<float>(110 * (1 - i % 3)));
}

bool HomeScene::init() {
    if (!ExtensionScene::init()) return false;
    _initData();
    // No eat state of the previous food survives.
    DecorateManager::getInstance()->reset();

    if (RefPtr<Sprite> bg = picture(localPath("start_bg.jpg"))) {
        bg->setPosition(visibleSize.toVec2() * 0.5f);
        addChildToBGLayer(bg.get());
    }

    for (int i = 0; i < 5; ++i) {
        RefPtr<Sprite> item = picture(localPath("item" + std::to_string(i) + ".png"));
        if (!item) continue;
        addChildToContentLayer(item.get());
        KDVisibleRect::setPositionAdapted(item.get(), sHomeItemPositions[i], B::Center, B::Center);
        Sprite* self = item.get();
        // Breathing takes 2 s, gathering 0.5 s and the squash 0.1 s, so the burst starts at 2.6 s.
        // The pictures share these durations, which keeps them in step without any signal between
        // them.
        item->runAction(Sequence::create(
            ScaleTo::create(1.f, 0.9f), ScaleTo::create(1.f, 1.0f),
            MoveTo::create(0.5f, gatheringPoint(i, visibleSize)), ScaleTo::create(0.1f, 0.6f, 0.9f),
            CallFunc::create([this, i, self]() {
                // One picture triggers the burst for all five, otherwise the buttons and showers
                // would be requested five times.
                if (i == 0) _burst(self);
            }),
            Spawn::create(EaseBackIn::create(MoveBy::create(0.5f, burstMove(i))), ScaleTo::create(0.3f, 1.0f))));
    }

    if (RefPtr<Sprite> logo = picture(localPath("logo.png"))) {
        addChildToContentLayer(logo.get());
        // The logo starts a full visible width left of its resting place, and the move below adds
        // that width back. With a width of 640 the offset goes from -320 to 320.
        KDVisibleRect::setPositionAdapted(logo.get(), 320 - visibleSize.width, 810, B::Center, B::Top);
        logo->runAction(Sequence::create(DelayTime::create(3.f),
                                         EaseBackOut::create(MoveBy::create(2.f, Vec2(visibleSize.width, 0)))));
    }

    // Delays in a sequence add up, so the second voice line starts 4 s after the scene's actions
    // begin, not 3 s.
    runAction(Sequence::create(
        DelayTime::create(1.f), CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_start_page0.mp3"); }),
        DelayTime::create(3.f), CallFunc::create([] { AudioHelp::getInstance()->playEffect("vo_start_page1.mp3"); })));

    if (RefPtr<QNRMoreGameButton> more = QNRMoreGameButton::create(false)) {
        // A plain pointer kept for _onStart, which removes the button and clears the pointer.
        moreGameButton = more.get();
        more->showButton(contentLayer, true);
        more->setClickCall([this](QNRMoreGameButton*) { clickedMoreGameButton(); });
        KDVisibleRect::setPosition(more.get(), 80, 150, B::Right, B::Bottom);
    }

    AudioHelp::getInstance()->playBackGroundMusic("bgm1.mp3");
    GameDataManager::getInstance()->foodFinished = false;
    return true;
}

void HomeScene::_burst(Node* firstPicture) {
    uiLayout->showHomeUILayout(true);
    const int r = randomNumber();
    for (int m = 0; m < 2; ++m) {
        RefPtr<ParticleSystem> shower = ParticleSystem::create("particle/foodbomb.plist");
        // The two showers use neighbouring pictures, wrapping after p4: when r % 5 is 4, they take
        // p4.png and p0.png, so they are never the same.
        const std::string texture = localPath("p" + std::to_string((r % 5 + m) % 5) + ".png");
        if (RefPtr<Texture2D> t = TextureCache::getInstance()->addImage(texture))
            shower->setTexture(t);
        else
            ELOGE(kTag, "shower picture %s is missing: the list's own picture is used", texture.c_str());
        uiLayer->addChild(shower.get(), 10);
        // The picture has just finished its gathering move, so both showers open at
        // gatheringPoint(0).
        shower->setPosition(firstPicture->getPosition());
    }
}

void HomeScene::onEnter() {
    ExtensionScene::onEnter();
    Analytics::getInstance()->sendScreenEvent("food0.0_tovanu_home");
}

void HomeScene::onEnterTransitionDidFinish() { ExtensionScene::onEnterTransitionDidFinish(); }

void HomeScene::onButtonCallback(Button* button) {
    ExtensionScene::onButtonCallback(button);
    if (!button) return;
    const int tag = button->getTag();
    // Against double taps: the button rests for 0.3 s.
    button->setEnabled(false);
    // The delayed call holds its own reference, so the button still exists when it is enabled
    // again, even if it has left the bar by then.
    RefPtr<Button> pressed(button);
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([pressed]() { pressed->setEnabled(true); })));
    switch (tag) {
    case GameUILayoutLayer::kTagStart:
        AudioHelp::getInstance()->playStartEffect();
        SceneManager::replaceTheScene<ChooseScene>(true, -1);
        break;
    case 2:
        ZBSystemFunction().showMoreGame();
        break;
    case GameUILayoutLayer::kTagPrivacy:
        UrlOpener::openURL(kPrivacyUrl);
        break;
    default:
        break;
    }
}

void HomeScene::clickedMoreGameButton() {
    QNRMoreGameManager::getInstance()->show(static_cast<MoreGameAnimationType>(2), nullptr);
}

// Only writes a debug line; no state of the scene changes with the answer.
void HomeScene::onPermissionGrantedResult(int requestCode, bool granted) {
    if (requestCode == 1 && granted)
        ELOGD(kTag, "-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
    else if (requestCode == 1)
        ELOGD(kTag, "-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
    else
        ELOGD(kTag, "-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted ? 1 : 0,
              requestCode);
}

void HomeScene::onKeyBackClicked() {
    Scene* host = hostScene();
    if (!host) return;
    // An open dialog takes the back key first: that press ends here, and the quit question needs
    // another one.
    if (closeOpenDialog(host)) return;
    Dialog* dialog = showDialog(host, Size(481, 537), this, "Are you sure you want to quit the game?");
    if (!dialog) return;
    // The session is ended before the director is told to stop, so the analytics call still runs
    // while the game is up.
    dialog->positiveCallback = [](void*) {
        Analytics::getInstance()->endSession();
        Director::getInstance()->end();
    };
}

// Clearing the pointer makes a repeated call skip the removal and go straight to the next button.
void HomeScene::_onStart() {
    if (moreGameButton) {
        moreGameButton->removeFromParent();
        moreGameButton = nullptr;
    }
    uiLayout->showNextLayout(true, true);
}

void HomeScene::_showParticle() {
    const int r1 = randomNumber();
    const int r2 = randomNumber();
    RefPtr<ParticleSystem> stars = ParticleSystem::create("particle/powerStar.plist");
    // The remainders choose from a grid of 20 by 20 spots: x offsets 100 to 1050 in steps of 50, y
    // offsets 20 to 590 in steps of 30. An r2 of 23 gives 100 + 50 * 3 = 250.
    stars->setPosition(KDVisibleRect::getPosition(100 + 50 * (r2 % 20), 20 + 30 * (r1 % 20), B::Center, B::Center));
    contentLayer->addChild(stars.get(), 5);
}
