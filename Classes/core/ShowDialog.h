#pragma once

#include "engine/base/Size.h"

namespace engine {
class Scene;
} // namespace engine
class Dialog;

// The scene a popup goes on: `scene` itself or, while a transition runs, the scene coming in
// (the transition goes at its end, and whatever was added to it with it). Null stays null.
engine::Scene* sceneForPopup(engine::Scene* scene);

// A two-button dialog shown the way the scenes show theirs: on `scene` (see sceneForPopup) at z
// and tag ExtensionScene::kDialogTag, at the visible origin. Null (logged) when it cannot be
// made, and when a dialog is open there already: dialogs never stack.
Dialog* showDialog(engine::Scene* scene, const engine::Size& size, void* userData, const char* text);

// The back key's toggle: closes the dialog open on `scene`; false when none was open.
bool closeOpenDialog(engine::Scene* scene);
