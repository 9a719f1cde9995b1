/*
 * Builds a popup either from code or from an editor layout, chosen by layoutSource_, and carries a
 * button press through to its callable and the removal of the dialog. In the code form onClick
 * shrinks the panel first and then calls dismiss or onBack; in the layout form _onUIButtonCallback
 * calls them straight away. Both forms share the touch listener that claims what the buttons
 * leave. The raw node members point into the dialog's own child tree, which keeps those nodes
 * alive, and members of the form not in use stay null.
 */
#include "core/Dialog.h"

#include <cstdint>

#include "core/AudioHelp.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionTransform.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
const char* const kTag = "Dialog";
const char* const kFont = "fonts/Chewy.ttf";
const Color4B kButtonTextColor(250, 110, 2, 255);

// The number is stored in the pointer's own bits and read back by markerOf, so this user data must
// not be dereferenced. A null node reads as 0.
void* marker(int value) { return reinterpret_cast<void*>(static_cast<intptr_t>(value)); }
int markerOf(Node* node) { return node ? static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData())) : 0; }

// Layout nodes are found by name anywhere below the root.
Node* findByName(Node* root, const std::string& name) {
    // The search goes depth first: a child is tested before its own children and before its later
    // siblings, the first match wins and the root itself is not tested.
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (child->getName() == name) return child.get();
        if (Node* found = findByName(child.get(), name)) return found;
    }
    return nullptr;
}
} // namespace

RefPtr<Dialog> Dialog::create(const Size& size, void* userData, int buttonCount) {
    // layoutSource_ is still false here, so this factory gives the code form; a subclass that
    // wants the layout form has to set the flag before init runs.
    RefPtr<Dialog> dialog(new Dialog(size, userData, buttonCount));
    dialog->init();
    return dialog;
}

Dialog::~Dialog() {
    if (listener_) Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
}

bool Dialog::init() {
    if (!LayerColor::init()) return false;
    const Size window = Director::getInstance()->getWinSize();
    RefPtr<LayerColor> dim = LayerColor::create(Color4B(0, 0, 0, 160), window.width, window.height);
    dimLayer_ = dim.get();
    addChild(dim.get());
    // The callables are cleared here, so they have to be assigned after init, as on the result of
    // create.
    negativeCallback = nullptr;
    positiveCallback = nullptr;
    return layoutSource_ ? buildFromLayout() : buildFromCode();
}

void Dialog::onEnter() {
    LayerColor::onEnter();
    Director* director = Director::getInstance();
    if (listener_) director->getEventDispatcher()->cancelTouchesBelow(listener_.get(), director->getRunningScene());
}

RefPtr<MenuItemSprite> Dialog::makeButton(const char* picture, int markerValue, Label** label) {
    const std::string path = std::string("dialog/") + picture;
    RefPtr<Sprite> normal = Sprite::create(path);
    RefPtr<Sprite> pressed = Sprite::create(path);
    RefPtr<MenuItemSprite> item;
    if (normal && pressed) {
        item = MenuItemSprite::create(normal.get(), pressed.get(), [this](Ref* sender) { onClick(sender); });
    } else {
        // Without its picture the button keeps a tappable place, so the dialog can still close.
        ELOGE(kTag, "button picture %s is missing: an empty button stands in", path.c_str());
        RefPtr<Node> blank = Node::create();
        blank->setContentSize(Size(size_.width * 0.3f, 80.f));
        item = MenuItemSprite::create(blank.get(), nullptr, [this](Ref* sender) { onClick(sender); });
    }
    item->setUserData(marker(markerValue));
    item->setAnchorPoint({0.5f, 0.5f});
    const Size buttonSize = item->getContentSize();
    RefPtr<Label> text =
        Label::createWithTTF("", kFont, 30, buttonSize, TextHAlignment::Center, TextVAlignment::Center);
    text->setPosition(buttonSize.width / 2, buttonSize.height / 2);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setTextColor(kButtonTextColor);
    item->addChild(text.get());
    *label = text.get();
    return item;
}

bool Dialog::buildFromCode() {
    const float w = size_.width, h = size_.height;
    RefPtr<Node> panel = Scale9Sprite::create("dialog/popup_bg.png", 10, 10, 10, 10);
    if (panel) {
        static_cast<Scale9Sprite*>(panel.get())->setPreferredSize(size_);
    } else {
        ELOGE(kTag, "panel picture dialog/popup_bg.png is missing: the dialog shows without it");
        panel = Node::create();
        panel->setAnchorPoint({0.5f, 0.5f});
    }
    panel->setContentSize(size_);
    // Inside the panel, positions are fractions of size_: at 600 by 400 the title is placed at
    // (300, 300) and the menu at (300, 80).
    const Size dim = dimLayer_->getContentSize();
    panel->setPosition(dim.width / 2, dim.height / 2);
    dimLayer_->addChild(panel.get());
    panel_ = panel.get();

    RefPtr<Label> title =
        Label::createWithTTF("", kFont, 50, Size(w * 0.8f, h * 0.4f), TextHAlignment::Center, TextVAlignment::Center);
    title->setPosition(w / 2, h * 0.75f);
    panel_->addChild(title.get());
    titleLabel_ = title.get();

    RefPtr<Label> content =
        Label::createWithTTF("", kFont, 40, Size(w * 0.9f, h * 0.8f), TextHAlignment::Center, TextVAlignment::Center);
    // These dimensions replace the ones given at creation, so in a 600 by 400 dialog the text
    // wraps inside 420 by 200.
    content->setDimensions(w * 0.7f, h * 0.5f);
    content->setAnchorPoint({0.5f, 0.5f});
    content->setTextColor(Color4B::WHITE);
    panel_->addChild(content.get());
    contentLabel_ = content.get();

    RefPtr<MenuItemSprite> positive =
        makeButton(buttonCount_ == 1 ? "btn_ok.png" : "btn_yes.png", kPositiveMarker, &positiveLabel_);
    RefPtr<Menu> menu = Menu::create();
    menu->addChild(positive.get());
    // A one-button dialog has no negative button, so no negative label either.
    negativeLabel_ = nullptr;
    if (buttonCount_ != 1) {
        RefPtr<MenuItemSprite> negative = makeButton("btn_no.png", kNegativeMarker, &negativeLabel_);
        menu->addChild(negative.get());
        menu->alignItemsHorizontallyWithPadding(30);
    }
    menu->setPosition(w / 2, h * 0.2f);
    panel_->addChild(menu.get());
    menu_ = menu.get();

    // The content label is given no position before this call.
    refreshPosition();
    listenToEveryTouch();
    return true;
}

bool Dialog::buildFromLayout() {
    RefPtr<Node> root = LayoutLoader::createNode(buttonCount_ == 1 ? "dialog/popup.json" : "dialog/popup_double.json");
    if (!root) {
        ELOGE(kTag, "popup layout is missing: the dialog has no buttons");
        listenToEveryTouch();
        return false;
    }
    LayoutLoader::doLayout(root.get());
    addChild(root.get());
    layoutRoot_ = root.get();
    // The tag is what _onUIButtonCallback decides by. In the two-button layout popup_btn_no
    // carries 0 and leads to dismiss, while popup_btn_yes carries 1 and leads to onBack.
    auto hook = [this](const char* name, int tag, bool visible) {
        auto* button = dynamic_cast<Widget*>(findByName(layoutRoot_, name));
        if (!button) {
            ELOGE(kTag, "popup layout has no button %s", name);
            return;
        }
        button->addTouchEventListener(
            [this](Ref* sender, Widget::TouchEventType type) { _onUIButtonCallback(sender, type); });
        button->setTag(tag);
        button->setVisible(visible);
    };
    if (buttonCount_ == 1) {
        hook("popup_btn_ok", 0, true);
        hook("popup_btn_yes", 1, false);
    } else {
        hook("popup_btn_no", 0, true);
        hook("popup_btn_yes", 1, true);
    }
    listenToEveryTouch();
    return true;
}

void Dialog::listenToEveryTouch() {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // Claiming each touch here is what lets the swallow flag keep it from nodes behind the dialog.
    listener_->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Dialog::setContentText(const char* text) {
    if (layoutSource_) {
        // Both widgets get the same string; one that the layout lacks is skipped.
        for (const char* name : {"text", "text_shadow"})
            if (auto* widget = dynamic_cast<Text*>(findByName(layoutRoot_, name))) widget->setString(text ? text : "");
        return;
    }
    contentLabel_->setString(text ? text : "");
    refreshPosition();
}

void Dialog::setPositiveBtnText(const char* text) {
    // Has no effect in the layout form, where the buttons keep the layout's own text.
    if (!layoutSource_ && positiveLabel_) positiveLabel_->setString(text ? text : "");
}

void Dialog::setNegativeBtnText(const char* text) {
    if (!layoutSource_ && negativeLabel_) negativeLabel_->setString(text ? text : "");
}

void Dialog::setSelectBtn(const char* positivePicture, const char* negativePicture) {
    if (layoutSource_) return;
    // Removing the old buttons also takes away their labels, so makeButton points both label
    // members at new, empty ones; button texts have to be set after this call, not before.
    menu_->removeAllChildren();
    RefPtr<MenuItemSprite> positive = makeButton(positivePicture, kPositiveMarker, &positiveLabel_);
    RefPtr<MenuItemSprite> negative = makeButton(negativePicture, kNegativeMarker, &negativeLabel_);
    menu_->addChild(positive.get());
    menu_->addChild(negative.get());
    menu_->alignItemsHorizontallyWithPadding(30);
}

void Dialog::setTitleText(const char* text) {
    if (titleLabel_) titleLabel_->setString(text ? text : "");
}

void Dialog::refreshPosition() {
    if (contentLabel_) contentLabel_->setPosition(size_.width / 2, size_.height * 0.6f);
}

void Dialog::onClick(Ref* sender) {
    // The menu is switched off at the first tap, since the panel takes 0.3 seconds to shrink and a
    // second tap in that time would run the callable again.
    if (!menu_->isEnabled()) return;
    menu_->setEnabled(false);
    // Any marker other than kNegativeMarker, including the 0 of a null sender, counts as the
    // positive button.
    const bool negative = markerOf(dynamic_cast<Node*>(sender)) == kNegativeMarker;
    panel_->runAction(Sequence::create(ScaleTo::create(0.3f, 0.001f), CallFunc::create([this, negative]() {
                                           if (negative)
                                               dismiss();
                                           else
                                               onBack();
                                       })));
}

void Dialog::dismiss() {
    RefPtr<Dialog> keep(this); // the callable may take the dialog's scene away
    // The order is sound, callable, removal, so the callable starts while the dialog is still
    // attached to its parent.
    AudioHelp::getInstance()->playEffect("popup_dismiss.mp3");
    if (negativeCallback) negativeCallback(userData_);
    removeFromParentAndCleanup(true);
}

void Dialog::onBack() {
    // Holds the dialog as dismiss does: removeFromParentAndCleanup still has to run on it after
    // the callable.
    RefPtr<Dialog> keep(this);
    if (positiveCallback) positiveCallback(userData_);
    removeFromParentAndCleanup(true);
}

void Dialog::_onUIButtonCallback(Ref* sender, Widget::TouchEventType type) {
    // Widgets also report the start, movement and cancelling of a touch; acting on the end alone
    // gives one call per press.
    if (type != Widget::TouchEventType::Ended) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getTag() == 0)
        dismiss();
    else
        onBack();
}
