#pragma once
// A template for objects: a name and a builder that fills a fresh root object. Copies are named
// "<name>(Clone)" and their creation hooks run after the builder, so they see every field it set.

#include <functional>
#include <string>

namespace ks {

class GameObject;

struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;

    bool valid() const { return static_cast<bool>(build); }
};

}  // namespace ks
