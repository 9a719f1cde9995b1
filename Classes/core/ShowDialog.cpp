/*
 * Opens and closes the dialog of a scene. Both showDialog and closeOpenDialog first resolve the
 * scene with sceneForPopup and then look for a child tagged ExtensionScene::kDialogTag, so that
 * tag alone tells whether a dialog is open.
 */
#include "core/ShowDialog.h"

#include "core/Dialog.h"
#include "core/ExtensionScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

engine::Scene* sceneForPopup(engine::Scene* scene) {
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) return transition->getInScene();
    return scene;
}

Dialog* showDialog(engine::Scene* scene, const engine::Size& size, void* userData, const char* text) {
    // The log lines below print the text with %s, which must not get a null.
    if (!text) text = "";
    scene = sceneForPopup(scene);
    if (!scene) {
        ELOGW("Dialog", "the dialog \"%s\" has no scene to go on", text);
        return nullptr;
    }
    if (scene->getChildByTag(ExtensionScene::kDialogTag)) {
        ELOGW("Dialog", "a dialog is open already: \"%s\" is not shown", text);
        return nullptr;
    }
    engine::RefPtr<Dialog> dialog = Dialog::create(size, userData, 2);
    if (!dialog) {
        ELOGW("Dialog", "the dialog \"%s\" could not be made", text);
        return nullptr;
    }
    dialog->setContentText(text);
    scene->addChild(dialog.get(), ExtensionScene::kDialogTag, ExtensionScene::kDialogTag);
    dialog->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    // The scene holds the dialog from here on; the raw pointer is good while the dialog stays
    // there.
    return dialog.get();
}

bool closeOpenDialog(engine::Scene* scene) {
    scene = sceneForPopup(scene);
    engine::Node* open = scene ? scene->getChildByTag(ExtensionScene::kDialogTag) : nullptr;
    if (!open) return false;
    open->removeFromParent();
    return true;
}
