#pragma once

namespace engine {

// A holder of GL objects that can be rebuilt when the GL context is lost (a phone sends the
// app to the background) or replaced (a new view). Holders rebuild lazily on next use.
class GLResource {
public:
    GLResource();
    virtual ~GLResource();
    GLResource(const GLResource&) = delete;
    GLResource& operator=(const GLResource&) = delete;

    // Keeps what cannot be rebuilt from its source (render-texture pixels) while the
    // context still works: call before the context goes away.
    static void saveAll();
    // The context is gone: every holder forgets its GL names (nothing to delete).
    static void contextLost();
    // For tests: saves, deletes every GL object as a real loss would lose it, forgets the names.
    static void simulateContextLoss();

protected:
    virtual void saveBeforeLoss() {}
    // Forgets the GL names; deletes them first when `contextAlive`.
    virtual void dropGLObjects(bool contextAlive) = 0;
};

} // namespace engine
