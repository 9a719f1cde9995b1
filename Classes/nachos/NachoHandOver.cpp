/*
 * Draws scene nodes into a PNG in the writable folder and clears away its predecessor. save calls
 * discard before drawing and again when the file cannot be written, so a reader should find this
 * round's picture or none.
 */
#include "nachos/NachoHandOver.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {
const char* const kTag = "NachoHandOver";
} // namespace

std::string NachoHandOver::path(const std::string& name) { return FileUtils::getInstance()->getWritablePath() + name; }

void NachoHandOver::discard(const std::string& name) {
    const std::string full = path(name);
    FileUtils* files = FileUtils::getInstance();
    if (files->isFileExist(full) && !files->removeFile(full)) ELOGE(kTag, "%s cannot be removed", full.c_str());
    TextureCache* cache = TextureCache::getInstance();
    // Without this a later load of the same path could get the old picture from the cache,
    // although the file has changed.
    cache->removeTextureForKey(cache->keyForPath(full));
}

bool NachoHandOver::save(const std::string& name, const Size& size, const std::vector<std::pair<Node*, Vec2>>& nodes) {
    discard(name);
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    RefPtr<RenderTexture> target =
        RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888, RenderTexture::kDepth24Stencil8);
    if (!target) {
        ELOGE(kTag, "no %dx%d picture for %s", w, h, name.c_str());
        return false;
    }
    std::vector<Vec2> kept;
    kept.reserve(nodes.size());
    target->beginWithClear(0, 0, 0, 0);
    for (const auto& [node, at] : nodes) {
        // A null node gets an entry too, so that kept[i] belongs to nodes[i] in the loop that puts
        // the positions back.
        kept.push_back(node ? node->getPosition() : Vec2::ZERO);
        if (!node) continue;
        node->setPosition(at);
        target->visit(node);
    }
    target->end();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].first) nodes[i].first->setPosition(kept[i]);
    if (target->saveToFile(path(name))) return true;
    discard(name);
    return false;
}
