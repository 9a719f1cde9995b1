/*
 * Shortcuts for building sprites, menu items, animations and particles, for measuring and
 * re-parenting nodes, and for turning text into numbers and back. Functions that return a RefPtr
 * hand the caller a counted reference, while the add functions attach the sprite to the given
 * parent and return a borrowed pointer. Text parsing follows one path: splitString cuts the
 * pieces, readInts pads them to a fixed count, and the stringTo functions cast the numbers. No
 * state is kept between calls here; the sprite-frame cache and file lookup belong to the engine.
 */
#include "framework/NodeHelper.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr const char* kTag = "NodeHelper";

// atoi's reading without its undefined overflow: out-of-range numbers saturate.
int readInt(const std::string& piece) {
    // strtol skips leading spaces and stops at the first character that is no digit: " 12px" gives
    // 12 and "abc" gives 0. Where long has 32 bits it saturates by itself and the two range tests
    // below never fire.
    long value = std::strtol(piece.c_str(), nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// The result has exactly count entries, so callers index it without a check: "10,20" read with
// count 4 gives 10, 20, 0, 0. Surplus pieces are dropped. Empty fields do not hold a place: "1,,3"
// with count 3 gives 1, 3, 0.
std::vector<int> readInts(const std::string& text, const std::string& delimiters, size_t count) {
    std::vector<std::string> pieces;
    NodeHelper::splitString(text, pieces, delimiters);
    std::vector<int> values(count, 0);
    for (size_t i = 0; i < count && i < pieces.size(); ++i)
        values[i] = readInt(pieces[i]);
    return values;
}

void addTo(Node* parent, Node* child, int zOrder, int tag) {
    if (parent) parent->addChild(child, zOrder, tag);
}

} // namespace

void NodeHelper::addTouchEventToChildButtons(Node* node, const Widget::TouchEventCallback& callback) {
    if (!node) return;
    for (const auto& child : node->getChildren())
        if (auto* button = dynamic_cast<Button*>(child.get())) button->addTouchEventListener(callback);
}

// The index counts from 0, so an animation of 3 frames takes 0 to 2 and anything else gives null.
RefPtr<Sprite> NodeHelper::getSpriteFromAnimate(Animate* animate, int index) {
    if (!animate || !animate->getAnimation() || index < 0) return nullptr;
    const auto& frames = animate->getAnimation()->getFrames();
    if (static_cast<size_t>(index) >= frames.size()) return nullptr;
    return Sprite::createWithSpriteFrame(frames[static_cast<size_t>(index)].get());
}

// Builds a new texture on each call, so two sprites made from one path share none.
RefPtr<Sprite> NodeHelper::createWithNoCache(const std::string& path) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        ELOGW(kTag, "createWithNoCache: no picture %s", path.c_str());
        return nullptr;
    }
    RefPtr<Image> image = Image::createFromFile(fullPath);
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image.get());
    if (!texture) return nullptr;
    return Sprite::createWithTexture(texture.get());
}

Sprite* NodeHelper::addSpriteNoCache(const std::string& path, Node* parent, int zOrder, int tag) {
    RefPtr<Sprite> sprite = createWithNoCache(path);
    if (!sprite) return nullptr;
    addTo(parent, sprite.get(), zOrder, tag);
    return sprite.get();
}

Sprite* NodeHelper::AddSprite(const std::string& path, Node* parent, int zOrder, int tag) {
    RefPtr<Sprite> sprite = Sprite::create(path);
    if (!sprite) return nullptr;
    addTo(parent, sprite.get(), zOrder, tag);
    return sprite.get();
}

Sprite* NodeHelper::AddSpriteByFrame(const std::string& frameName, Node* parent, int zOrder, int tag) {
    // Asked first, so a name the cache does not hold ends here with null and creation is not
    // tried.
    if (!SpriteFrameCache::getInstance()->hasSpriteFrame(frameName)) return nullptr;
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(frameName);
    if (!sprite) return nullptr;
    addTo(parent, sprite.get(), zOrder, tag);
    return sprite.get();
}

RefPtr<MenuItemSprite> NodeHelper::menuItemSprite(const std::string& path, const MenuItem::Callback& callback) {
    return MenuItemSprite::createWithPicture(path, callback);
}

// The normal picture is required and its failure gives null; a selected picture that fails to load
// is passed on as null instead.
RefPtr<MenuItemSprite> NodeHelper::menuItemSprite(const std::string& normalPath, const std::string& selectedPath,
                                                  const MenuItem::Callback& callback) {
    RefPtr<Sprite> normal = Sprite::create(normalPath);
    if (!normal) return nullptr;
    RefPtr<Sprite> selected = Sprite::create(selectedPath);
    return MenuItemSprite::create(normal.get(), selected.get(), nullptr, callback);
}

void NodeHelper::convertToNewParent(Node* node, Node* newParent) {
    if (!node || !node->getParent() || !newParent) return;
    // Removal may drop the last reference to the node; this one carries it over to the new parent.
    RefPtr<Node> keep(node);
    // Must be read while the old parent is still attached. With unscaled, unrotated parents at x
    // 100 and x 30, a child at x 10 stands at world x 110 and gets x 80. Only the position is
    // converted; local scale and rotation stay as they are.
    Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    Vec2 position = newParent->convertToNodeSpace(world);
    node->removeFromParentAndCleanup(false);
    newParent->addChild(node, node->getLocalZOrder(), node->getTag());
    node->setPosition(position);
}

// A missing frame shortens the animation instead of failing it: count 3 without frame 2 gives two
// frames. Null comes back only when no frame was found, which includes a count of 0 or less, or
// when the last create call gives null.
RefPtr<Animate> NodeHelper::createAnimate(const std::string& prefix, int count, float delay, unsigned loops) {
    std::vector<RefPtr<SpriteFrame>> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int i = 1; i <= count; ++i) {
        std::string name = prefix + std::to_string(i) + ".png";
        RefPtr<SpriteFrame> frame = cache->getSpriteFrameByName(name);
        if (!frame) {
            ELOGW(kTag, "createAnimate: no sprite frame %s; skipped", name.c_str());
            continue;
        }
        frames.push_back(frame);
    }
    if (frames.empty()) return nullptr;
    RefPtr<Animation> animation = Animation::createWithSpriteFrames(frames, delay, loops);
    return Animate::create(animation.get());
}

// The particle system is not attached to a node here; that is left to the caller.
RefPtr<ParticleSystem> NodeHelper::showParticle(const std::string& file, const Vec2& position) {
    RefPtr<ParticleSystem> particle = ParticleSystem::create(file);
    if (particle) particle->setPosition(position);
    return particle;
}

bool NodeHelper::isPointInNode(const Node* node, const Vec2& worldPoint) {
    if (!node) return false;
    return getNodeRectInWorld(node).containsPoint(worldPoint);
}

Rect NodeHelper::getNodeRectInWorld(const Node* node) {
    if (!node) return Rect();
    Vec2 origin = node->convertToWorldSpace(Vec2::ZERO);
    const Size& size = node->getContentSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

// In the node's own coordinates, as its children use them: a 100 by 50 node gives (50, 25).
Vec2 NodeHelper::getNodeCenterLocal(const Node* node) {
    if (!node) return Vec2::ZERO;
    const Size& size = node->getContentSize();
    return Vec2(size.width / 2, size.height / 2);
}

int32_t NodeHelper::milliSecondNow() {
    using namespace std::chrono;
    // Wall-clock time, so setting the device clock shifts the readings. The 32-bit result repeats
    // about every 49.7 days and is negative for half of that span.
    int64_t ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // Taken modulo 2^32, as the 32-bit reading always was, without signed overflow.
    return static_cast<int32_t>(static_cast<uint32_t>(ms));
}

// Runs of delimiters count as one: "a,,b;" split at ",;" gives "a" and "b". With no delimiters the
// whole non-empty text is one piece. The text must not be an element of pieces, which is cleared
// first.
void NodeHelper::splitString(const std::string& text, std::vector<std::string>& pieces, const std::string& delimiters) {
    pieces.clear();
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        size_t end = text.find_first_of(delimiters, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
}

std::string NodeHelper::pointToString(const Vec2& point) {
    // For float coordinates %.2f prints at most 43 characters (sign, 39 digits, point, 2
    // decimals), so two of them with punctuation and terminator need 91.
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", point.x, point.y);
    return text;
}

std::string NodeHelper::rectToString(const Rect& rect) {
    // Four floats of up to 43 characters, 8 of punctuation and the terminator need 181.
    char text[192];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f, %.2f)", rect.origin.x, rect.origin.y, rect.size.width,
                  rect.size.height);
    return text;
}

// The order is x, y, width, height. Fractions are cut off, so "1.75" is read as 1 as long as '.'
// is not a delimiter.
Rect NodeHelper::stringToRect(const std::string& text, const std::string& delimiters) {
    std::vector<int> v = readInts(text, delimiters, 4);
    return Rect(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]), static_cast<float>(v[3]));
}

Vec2 NodeHelper::stringToPoint(const std::string& text, const std::string& delimiters) {
    std::vector<int> v = readInts(text, delimiters, 2);
    return Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
}

// "255,300,-1" split at "," gives the channels 255, 44 and 255.
Color3B NodeHelper::stringToColor3B(const std::string& text, const std::string& delimiters) {
    std::vector<int> v = readInts(text, delimiters, 3);
    return Color3B{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2])};
}
