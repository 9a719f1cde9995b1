#pragma once

#include <cstdint>

namespace engine {
class Node;
}

// One poured nacho piece, handed from the ingredient step to the bake step.
class IngredientData {
public:
    // Everything but type back to 0.
    void init();
    // init, then the type and the node's current position and rotation.
    void convertToIngredientData(int32_t pieceType, const engine::Node* node);

    int32_t variant = 0;
    int32_t type = 0;
    float x = 0;
    float y = 0;
    float rotation = 0;
};
