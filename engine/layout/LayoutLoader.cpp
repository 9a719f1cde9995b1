/*
 * Reads a layout file into LayoutData and makes live nodes or a timeline action from it. The tree
 * is built in one recursive pass that only stores fractional placements on the nodes, as
 * LayoutComponents. They take effect when doLayout runs on the finished tree, and it has to run
 * again after the parent's size changes. createNode and createTimeline each read and parse the
 * file on their own.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutComponent.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kTag = "layout";

RefPtr<Node> makeNode(const LayoutNodeData& data) {
    switch (data.type) {
    case LayoutNodeType::Node:
        return Node::create();
    case LayoutNodeType::Sprite: {
        // An unnamed picture and a failed load both end in an empty Sprite, but only the failed
        // load is logged.
        RefPtr<Sprite> sprite = data.picture.empty() ? nullptr : Sprite::create(data.picture);
        if (!sprite) {
            if (!data.picture.empty())
                ELOGW(kTag, "layout node %s: picture %s missing", data.name.c_str(), data.picture.c_str());
            sprite = Sprite::create();
        }
        return sprite;
    }
    case LayoutNodeType::Button:
        return Button::create(data.picture, data.pressedPicture, data.disabledPicture);
    case LayoutNodeType::Text:
        return Text::create(data.text, data.font, data.fontSize);
    case LayoutNodeType::Image:
        return data.picture.empty() ? ImageView::create() : ImageView::create(data.picture);
    }
    // Reached only when type holds a value outside the enum; build then returns null too.
    return nullptr;
}

RefPtr<Node> build(const LayoutNodeData& data) {
    RefPtr<Node> node = makeNode(data);
    if (!node) return nullptr;
    node->setName(data.name);
    node->setTag(data.tag);
    node->setAnchorPoint(data.anchor);
    // Runs after creation, so a size in the data replaces the one the node was created with.
    if (data.size) node->setContentSize(*data.size);
    node->setPosition(data.position);
    node->setScale(data.scaleX, data.scaleY);
    node->setRotation(data.rotation);
    node->setVisible(data.visible);
    node->setOpacity(data.opacity);
    node->setLocalZOrder(data.zOrder);
    if (data.percentPosition || data.percentSize) {
        RefPtr<LayoutComponent> placement = LayoutComponent::create();
        placement->setPercentPosition(data.percentPosition);
        placement->setPercentSize(data.percentSize);
        node->addComponent(placement.get());
    }
    for (const auto& childData : data.children) {
        RefPtr<Node> child = build(childData);
        // One child that cannot be made gives up the whole tree, and the RefPtrs release what this
        // pass holds.
        if (!child) return nullptr;
        node->addChild(child.get(), childData.zOrder);
    }
    return node;
}

} // namespace

std::optional<LayoutData> LayoutLoader::readFile(const std::string& path) {
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    // An empty string covers both a missing and an empty file. LayoutReader::parse logs its own
    // failures, so callers need not log a null result again.
    if (text.empty()) {
        ELOGE(kTag, "layout %s is missing or empty", path.c_str());
        return std::nullopt;
    }
    return LayoutReader::parse(text, path);
}

RefPtr<Node> LayoutLoader::createNode(const std::string& path) {
    auto layout = readFile(path);
    return layout ? createNode(*layout) : nullptr;
}

RefPtr<Node> LayoutLoader::createNode(const LayoutData& layout) { return build(layout.root); }

RefPtr<LayoutTimelineAction> LayoutLoader::createTimeline(const std::string& path) {
    auto layout = readFile(path);
    if (!layout) return nullptr;
    if (!layout->timeline) {
        ELOGW(kTag, "layout %s has no timeline", path.c_str());
        return nullptr;
    }
    return LayoutTimelineAction::create(*layout->timeline);
}

void LayoutLoader::doLayout(Node* root) {
    if (root) doLayout(root, Director::getInstance()->getVisibleSize());
}

void LayoutLoader::doLayout(Node* root, const Size& parentSize) {
    if (!root) return;
    // A node without the component keeps its size and position, but its children are still
    // visited.
    if (auto* placement = root->getComponent<LayoutComponent>()) {
        if (const auto& size = placement->getPercentSize())
            root->setContentSize({parentSize.width * size->width, parentSize.height * size->height});
        if (const auto& position = placement->getPercentPosition())
            root->setPosition(parentSize.width * position->x, parentSize.height * position->y);
    }
    // The node's own size must be settled first, as children measure against it. With a parent of
    // 800 by 600, a node of percent size (0.5, 0.5) becomes 400 by 300, and its child at (0.5,
    // 0.5) lands at (200, 150).
    for (const auto& child : root->getChildren())
        doLayout(child.get(), root->getContentSize());
}

} // namespace engine
