/*
 * Gives the reactions empty bodies, so a subclass overrides just those it needs; destruction
 * compares pointers first, so a newer delegate stays registered.
 */
#include "Classes/framework/QNRMoreGameDelegate.h"

#include "Classes/framework/QNRMoreGameManager.h"

void QNRMoreGameDelegate::downloadImagesFinished() {}
void QNRMoreGameDelegate::moreGameDidAppear() {}
void QNRMoreGameDelegate::moreGameDidDisappear() {}

QNRMoreGameDelegate::~QNRMoreGameDelegate() {
    QNRMoreGameManager* manager = QNRMoreGameManager::getInstance();
    if (manager->delegate == this) manager->delegate = nullptr;
}
