#pragma once
// A part of the engine that takes part in the frame (input, physics, rendering, audio, saved state).
// The world calls these at fixed points of every frame; see World::Frame.

namespace ks {

class World;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Before anything else in a frame (input gathers its events here).
    virtual void OnBeginFrame(World&, float /*unscaledDeltaTime*/) {}
    /// After every FixedUpdate of one physics tick (the physics step and its callbacks).
    virtual void OnFixedStep(World&, float /*fixedDeltaTime*/) {}
    /// After the physics ticks of a frame, before Update (interpolated poses are written here).
    virtual void OnBeforeUpdate(World&) {}
    /// The animation and IK pass, after Update and routines.
    virtual void OnAnimate(World&) {}
    /// Drawing the 3D view, after LateUpdate.
    virtual void OnRender(World&) {}
    virtual void OnBeginGui(World&) {}
    virtual void OnEndGui(World&) {}
    /// After deferred destroys and scene loads.
    virtual void OnEndFrame(World&) {}
    /// Before the current scene's objects are destroyed by a scene load.
    virtual void OnSceneUnloading(World&) {}
    virtual void OnSceneLoaded(World&) {}
    virtual void OnApplicationPause(World&, bool /*paused*/) {}
    virtual void OnApplicationQuit(World&) {}
};

}  // namespace ks
