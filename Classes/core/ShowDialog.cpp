#include "core/ShowDialog.h"

#include "core/Dialog.h"
#include "core/ExtensionScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

Dialog* showDialog(engine::Scene* scene, const engine::Size& size, void* userData, const char* text) {
    engine::RefPtr<Dialog> dialog = Dialog::create(size, userData, 2);
    if (!dialog) {
        ELOGW("Dialog", "the dialog \"%s\" could not be made", text);
        return nullptr;
    }
    dialog->setContentText(text);
    scene->addChild(dialog.get(), ExtensionScene::kDialogTag, ExtensionScene::kDialogTag);
    dialog->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    return dialog.get();
}

bool closeOpenDialog(engine::Scene* scene) {
    engine::Node* open = scene->getChildByTag(ExtensionScene::kDialogTag);
    if (!open) return false;
    open->removeFromParent();
    return true;
}
