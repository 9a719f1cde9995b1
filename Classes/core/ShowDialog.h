#pragma once

#include "engine/base/Size.h"

namespace engine {
class Scene;
} // namespace engine
class Dialog;

// A two-button dialog shown the way the scenes show theirs: on `scene` at z and tag
// ExtensionScene::kDialogTag, at the visible origin. Null (logged) when it cannot be made.
Dialog* showDialog(engine::Scene* scene, const engine::Size& size, void* userData, const char* text);

// The back key's toggle: closes the dialog open on `scene`; false when none was open.
bool closeOpenDialog(engine::Scene* scene);
