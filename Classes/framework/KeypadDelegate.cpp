/*
 * The default handler does nothing, yet a receiver that keeps it still uses up the key.
 */
#include "framework/KeypadDelegate.h"

void KeypadDelegate::onKeyBackClicked() {}
