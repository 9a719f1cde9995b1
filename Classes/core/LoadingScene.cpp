/*
 * Shows the loading picture and animation while the game's data is read, then switches to the home
 * scene. Two independent events must both happen: the end of preLoad, and the end of the animation
 * or of its waiting time. Each calls onCallBack, which counts them in finishCount, so either may
 * come first. movementDone is the single way in for the animation side and lets just one event
 * through.
 */
#include "core/LoadingScene.h"

#include "Unit/PolygonHelp.h"
#include "core/AudioHelp.h"
#include "core/ConfigManager.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/HomeScene.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/Armature.h"
#include "engine/layout/ArmatureDataManager.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "framework/SceneManager.h"

namespace {

constexpr const char* kTag = "LoadingScene";

} // namespace

engine::RefPtr<LoadingScene> LoadingScene::create() { return engine::createAndInit<LoadingScene>(); }

// Returns null when the layer fails to initialise, so callers must check before running the scene.
engine::RefPtr<engine::Scene> LoadingScene::scene() {
    engine::RefPtr<LoadingScene> layer = create();
    if (!layer) return nullptr;
    engine::RefPtr<engine::Scene> s = engine::Scene::create();
    s->addChild(layer);
    return s;
}

LoadingScene::~LoadingScene() = default;

bool LoadingScene::init() {
    if (!engine::LayerColor::init()) return false;
    finishCount = 0;
    movementFinished = false;
    const engine::Size v = engine::Director::getInstance()->getVisibleSize();

    if (engine::RefPtr<engine::Sprite> picture = engine::Sprite::create("loading/loading.jpg")) {
        picture->setPosition(v.width / 2, v.height / 2);
        addChild(picture);
    } else {
        ELOGW(kTag, "no picture loading/loading.jpg");
    }

    engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
    // These files and the picture above are looked up before preLoad adds "res/", so they can't
    // rely on that search path.
    store->addArmatureFileInfo("loading/loading0.png", "loading/loading0.plist", "loading/loading.ExportJson");
    store->addArmatureFileInfo("loading/loading1.png", "loading/loading1.plist", "loading/loading.ExportJson");

    if (engine::RefPtr<engine::Armature> armature = engine::Armature::create("loading")) {
        armature->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 200);
        addChild(armature);
        armature->getAnimation()->playWithIndex(0, -1, 0);
        armature->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* a, engine::MovementEventType type, const std::string& id) {
                onMovementEvent(a, type, id);
            });
    } else {
        ELOGW(kTag, "no armature \"loading\"; going on without its animation");
    }
    // A movement that is missing, loops or never reports its end must not keep the game here.
    scheduleOnce(
        [this](float) {
            if (movementFinished) return;
            ELOGW(kTag, "the loading animation did not finish within %g s; going on", kMovementWait);
            // Takes the same route as a real end of the animation. Without an armature no movement
            // event arrives, and this call supplies the second count.
            movementDone();
        },
        kMovementWait, "movementWait");

    // The order counts: onCallBack follows preLoad in the sequence, so the home scene can't open
    // before the loads have run.
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { preLoad(); }),
                                       engine::CallFunc::create([this] { onCallBack(); })));
    SingleTon<AudioHelp>::getInstance()->playEffect("loading.mp3");
    return true;
}

void LoadingScene::preLoad() {
    // Added before the first load, so that the relative names below can also be found under
    // "res/".
    engine::FileUtils::getInstance()->addSearchPath("res/", false);
    SingleTon<PolygonHelp>::getInstance()->loadFile("config/polygon.plist");
    SingleTon<ConfigManager>::getInstance()->loadFile("config/config.plist");
    SingleTon<GameDataManager>::getInstance()->setup();
}

void LoadingScene::onMovementEvent(engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (type != engine::MovementEventType::Complete) return;
    movementDone();
}

void LoadingScene::movementDone() {
    // A repeated complete event, or the wait running out after it, counts once.
    if (movementFinished) return;
    // Set before onCallBack, so the guard above already holds while the scene change is being
    // started.
    movementFinished = true;
    // The key must match the one given to scheduleOnce in init, or the wait would keep running.
    unschedule("movementWait");
    onCallBack();
}

void LoadingScene::onCallBack() {
    // The load and the animation bring the count to 2 in either order; a further call would make
    // it 3 and fail the test below.
    ++finishCount;
    // Exactly at the second event, so nothing later can switch again.
    if (finishCount == 2) SceneManager::replaceTheScene<HomeScene>(true, -1);
}
