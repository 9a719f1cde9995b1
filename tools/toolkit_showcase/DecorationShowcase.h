#pragma once

#include <filesystem>

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

// The decoration widgets on the configuration's "burger" and "pizza" pages, one page after the
// other: the category bar over the item strip, a scripted finger choosing categories and items,
// the items placed on the food, a sticker whose edit frame is scaled and turned by its handle.
engine::RefPtr<engine::Scene> createDecorationShowcase(const std::filesystem::path& pictures);
