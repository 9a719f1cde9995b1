#pragma once

namespace engine {

class Renderer;
class TransitionScene;

// Draws a running transition from its outgoing and incoming scenes, its kind and its progress p
// (0 to 1): fades through white or black (the old scene fades out to the colour until p = ½,
// the new one in from it), page turns (forwards: the old page turns away about its left edge
// over the new scene; backwards: the new page turns in about its right edge), split rows and
// columns (the old scene's strips slide apart), tiles turning off in a fixed shuffled order,
// and the new scene moving in from the right, top or bottom over the old one.
class TransitionRenderer {
public:
    static void draw(Renderer& renderer, TransitionScene& transition);
};

} // namespace engine
