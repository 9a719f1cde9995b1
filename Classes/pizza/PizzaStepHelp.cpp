/*
 * Static helpers that place nodes, start particles and sounds, and hand pictures on as PNG files.
 * No state is kept here, so each call stands alone. savePicture and forgetPicture build the path
 * with writablePath and use that full path as the texture cache key as well, so a changed file and
 * its old texture go together.
 */
#include "pizza/PizzaStepHelp.h"

#include <cstdio>
#include <vector>

#include "core/AudioHelp.h"
#include "core/DragNode.h"
#include "core/ExtensionScene.h"
#include "core/GameApplication.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "framework/KDVisibleRect.h"

using namespace engine;

namespace {
const char* const kTag = "PizzaStepHelp";
} // namespace

ParticleSystem* PizzaStepHelp::addParticle(Node* layer, const std::string& list, const Vec2& worldPoint, int z) {
    if (!layer) return nullptr;
    RefPtr<ParticleSystem> particle = ParticleSystem::create(list);
    if (!particle) {
        ELOGW(kTag, "particle %s cannot be read", list.c_str());
        return nullptr;
    }
    // The layer's own offset and scale are undone here, so the burst appears at the world point
    // wherever the layer sits.
    particle->setPosition(layer->convertToNodeSpace(worldPoint));
    // The local reference ends with this function: the returned pointer is good only while the
    // layer holds the particle.
    layer->addChild(particle.get(), z);
    return particle.get();
}

void PizzaStepHelp::placeRightOf(Node* node, float x, float y) {
    KDVisibleRect::setPositionAdapted(node, x, y);
    // The shift is added to the position set just above, so the two calls cannot be swapped.
    node->setPosition(node->getPosition() + Vec2(visibleSize.width, 0));
}

Rect PizzaStepHelp::propBox(DragNode* prop) {
    const Size size = prop->getContentSize();
    Sprite* picture = prop->getDragSprite();
    // A 100 x 60 prop with a centred picture gives (-50, -30, 100, 60) before the transform;
    // without a picture the rectangle starts at the prop's origin.
    const Vec2 anchor = picture ? picture->getAnchorPoint() : Vec2();
    return prop->getNodeToParentAffineTransform().apply(
        Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height));
}

void PizzaStepHelp::playFinish(ExtensionScene* scene) {
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("done.mp3");
    audio->_playEffectNiceWork();
    // With a null scene the sounds still play and only the burst is left out.
    if (scene) addParticle(scene->uiLayer, "particle/finish.plist", visibleSize.toVec2() * 0.5f, 10);
}

std::string PizzaStepHelp::writablePath(const std::string& name) {
    return FileUtils::getInstance()->getWritablePath() + name;
}

bool PizzaStepHelp::savePicture(RenderTexture* target, const std::string& name) {
    const std::string path = writablePath(name);
    const std::string side = path + ".part";
    FileUtils* files = FileUtils::getInstance();
    TextureCache::getInstance()->removeTextureForKey(path);
    RefPtr<Image> image = target ? target->newImage() : nullptr;
    std::vector<uint8_t> bytes = image ? image->encodePng(true) : std::vector<uint8_t>{};
    // The order matters: the rename runs only after a non-empty picture was written. A null target
    // gives no bytes and so ends in the failure branch.
    if (!bytes.empty() && files->writeDataToFile(bytes, side) && std::rename(side.c_str(), path.c_str()) == 0)
        return true;
    ELOGE(kTag, "%s cannot be saved: the next step goes without it", name.c_str());
    files->removeFile(side);
    files->removeFile(path);
    return false;
}

void PizzaStepHelp::forgetPicture(const std::string& name) {
    const std::string path = writablePath(name);
    TextureCache::getInstance()->removeTextureForKey(path);
    if (FileUtils::getInstance()->isFileExist(path)) FileUtils::getInstance()->removeFile(path);
}
