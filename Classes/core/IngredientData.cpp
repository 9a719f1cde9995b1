/*
 * Resets a piece record and fills it from a node; type is written after init, which leaves it
 * alone, so a null node yields the type with zero position and rotation.
 */
#include "core/IngredientData.h"

#include "engine/scene/Node.h"

void IngredientData::init() {
    variant = 0;
    x = 0;
    y = 0;
    rotation = 0;
}

void IngredientData::convertToIngredientData(int32_t pieceType, const engine::Node* node) {
    init();
    type = pieceType;
    if (!node) return;
    x = node->getPositionX();
    y = node->getPositionY();
    rotation = node->getRotation();
}
