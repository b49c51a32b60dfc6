#pragma once
// A loaded scene: the game objects it owns, in creation order.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ks {

class GameObject;
class World;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Position in the scene registry; -1 for the scene of objects kept across loads.
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;

private:
    friend class World;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

/// Builds a scene's objects; runs inside a creation batch, so every creation hook sees the
/// fields the builder set.
using SceneBuilder = std::function<void(World&)>;
/// Starts a scene's slow, self-contained work (procedural surfaces, synthesised sound) on worker
/// threads before the scene is built, so the build finds it made; returns at once.
using ScenePreparation = std::function<void()>;

/// Scenes by name and build index (index 0 is the first scene).
class SceneRegistry {
public:
    struct Entry {
        std::string name;
        SceneBuilder build;
        /// May be empty.
        ScenePreparation prepare;
    };
    /// Adds a scene and returns its build index; a name registered again replaces the builder.
    int Register(std::string name, SceneBuilder build, ScenePreparation prepare = {});
    const Entry* Find(std::string_view name) const;
    const Entry* At(int index) const;
    int IndexOf(std::string_view name) const;
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace ks
