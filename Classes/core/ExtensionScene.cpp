/*
 * Builds three stacked layers and a button bar for its subclasses to fill, and routes presses,
 * prop events and the back key to methods they can override. A bar press goes first to the shared
 * GameUIEvent, together with this scene's number, and only then to the scene's own menu handling.
 * Props made here carry callbacks into the drag hooks. A subclass has to let init succeed before
 * it adds children or props, since the layer pointers are null until then.
 */
#include "core/ExtensionScene.h"

#include "core/AudioHelp.h"
#include "core/Dialog.h"
#include "core/DragNode.h"
#include "core/GameApplication.h"
#include "core/GameDataManager.h"
#include "core/GameUIEvent.h"
#include "core/GameUILayoutLayer.h"
#include "core/HomeScene.h"
#include "core/MenuLayer.h"
#include "core/ShowDialog.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "framework/KeypadDispatchCenter.h"
#include "framework/SceneManager.h"

namespace {

constexpr const char* kTag = "ExtensionScene";

} // namespace

ExtensionScene::~ExtensionScene() = default;

bool ExtensionScene::init() {
    if (!engine::Layer::init()) return false;
    engine::RefPtr<engine::Layer> bg = engine::Layer::create();
    addChild(bg, 0);
    // The field is a plain pointer that owns nothing; being a child of this layer keeps bgLayer
    // alive once the local RefPtr ends. The same holds for the other two layers and the bar.
    bgLayer = bg;
    engine::RefPtr<engine::Layer> content = engine::Layer::create();
    addChild(content, 100);
    contentLayer = content;
    engine::RefPtr<engine::Layer> ui = engine::Layer::create();
    addChild(ui, 200);
    uiLayer = ui;

    engine::RefPtr<GameUILayoutLayer> bar = GameUILayoutLayer::create();
    if (!bar) return false;
    addChildToUILayer(bar);
    // Inside the UI layer the bar sits at 10, below the menu card that onButtonCallback adds at
    // 100, so an open card covers the buttons.
    bar->setLocalZOrder(10);
    uiLayout = bar;
    // Through the virtual table, so a subclass's override gets the presses.
    uiLayout->buttonCallback = [this](engine::Button* button) { onButtonCallback(button); };
    return true;
}

void ExtensionScene::onEnter() {
    engine::Layer::onEnter();
    // Paired with removeDelegate in onExit, so the scene hears the back key only while it is on
    // stage.
    KeypadDispatchCenter::getInstance()->addDelegate(this);
}

void ExtensionScene::onExit() {
    KeypadDispatchCenter::getInstance()->removeDelegate(this);
    engine::Layer::onExit();
}

// These three helpers write through the layer pointers without a check, so they may be called only
// after init has set them.
void ExtensionScene::addChildToBGLayer(engine::Node* node) { bgLayer->addChild(node); }

void ExtensionScene::addChildToContentLayer(engine::Node* node) { contentLayer->addChild(node); }

void ExtensionScene::addChildToUILayer(engine::Node* node) { uiLayer->addChild(node); }

void ExtensionScene::onNotificationCallback(engine::Ref*) {}

void ExtensionScene::onButtonCallback(engine::Button* button) {
    // The bar passes null when the sender of a touch is not a Button.
    if (!button) return;
    const int tag = button->getTag();
    GameUIEvent* event = SingleTon<GameUIEvent>::getInstance();
    // Has to be written before the call: GameUIEvent is shared by the scenes and picks the target
    // of "next" from this number.
    event->sceneNumber = sceneNumber;
    event->onButtonCallback(tag);
    if (tag == GameUILayoutLayer::kTagMenu) {
        engine::RefPtr<MenuLayer> card = MenuLayer::create();
        if (!card) return;
        card->showMenu(SingleTon<GameDataManager>::getInstance()->currentFood, true);
        addChildToUILayer(card);
        card->setLocalZOrder(100);
    }
}

// Climbs to the topmost parent. If that is no Scene, for instance while this layer has not been
// added to one, the director's running scene is the starting point instead.
engine::Scene* ExtensionScene::hostScene() const {
    const engine::Node* node = this;
    while (node->getParent())
        node = node->getParent();
    if (auto* scene = dynamic_cast<engine::Scene*>(const_cast<engine::Node*>(node))) return scene;
    return sceneForPopup(engine::Director::getInstance()->getRunningScene());
}

void ExtensionScene::onKeyBackClicked() {
    engine::Scene* scene = hostScene();
    if (!scene) return;
    // Ends the key press here, so one press closes a dialog and does not also raise the question
    // below.
    if (closeOpenDialog(scene)) return;
    Dialog* dialog = showDialog(scene, engine::Size(504, 360), nullptr, "Are you sure you want to leave this page?");
    if (!dialog) return;
    // Captures nothing, so the answer does not depend on this layer still being there.
    dialog->positiveCallback = [](void*) {
        SingleTon<AudioHelp>::getInstance()->stopLoopEffect();
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}

// Counts on exPath ending in a slash. For "content/make/fries/1/" the first search finds the slash
// at 20 and leaves "content/make/fries/1"; the second finds the one at 18, and the 19 characters
// up to and including it are kept. Without a slash in exPath, name comes back alone.
std::string ExtensionScene::localRootPath(const std::string& name) const {
    std::string root;
    size_t p = exPath.rfind('/');
    if (p != std::string::npos) root = exPath.substr(0, p);
    size_t q = root.rfind('/');
    if (q != std::string::npos) root = exPath.substr(0, q + 1);
    return root + name;
}

engine::RefPtr<DragNode> ExtensionScene::_createDrageNode(const std::string& picture, bool touchEnabled) {
    engine::RefPtr<DragNode> prop = DragNode::create(picture);
    // A missing picture gives no prop; callers skip it.
    if (!prop) {
        ELOGW(kTag, "no prop from picture %s", picture.c_str());
        return nullptr;
    }
    prop->setLimitRect(engine::Rect(0, kDragFloor, visibleSize.width, visibleSize.height));
    prop->setTouchEnabled(touchEnabled);
    // The four callbacks hold a plain pointer to this scene, so a prop must not report after the
    // scene is gone. The calls are virtual and reach a subclass's hooks.
    prop->dragBeganCallback = [this](DragNode* p, const engine::Vec2& at) { dragNodeTouchBegin(p, at); };
    prop->dragMovedCallback = [this](DragNode* p, const engine::Vec2& at) { dragNodeTouchMoved(p, at); };
    prop->dragEndedCallback = [this](DragNode* p, const engine::Vec2& at) { dragNodeTouchEnded(p, at); };
    prop->dragClickedCallback = [this](DragNode* p, const engine::Vec2& at) { dragNodeClicked(p, at); };
    return prop;
}

// The four hooks are empty so that a subclass overrides just the ones it needs.
void ExtensionScene::dragNodeTouchBegin(DragNode*, const engine::Vec2&) {}

void ExtensionScene::dragNodeTouchMoved(DragNode*, const engine::Vec2&) {}

void ExtensionScene::dragNodeTouchEnded(DragNode*, const engine::Vec2&) {}

void ExtensionScene::dragNodeClicked(DragNode*, const engine::Vec2&) {}
