/*
 * Stores a material's properties as short lists of name and value pairs, one list per value type.
 * Setters go through Put and raise the version only when a value really changed; getters search
 * the same lists and fall back to a default when the name is absent.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace ks {

namespace {
// V is deduced as const or not, so the const getters and Put share this one search.
template <class V>
auto FindProperty(V& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
/// Sets a property; true when that changed it (components that write every frame change nothing).
template <class V, class T>
bool Put(V& list, std::string_view name, T value) {
    if (auto it = FindProperty(list, name); it != list.end()) {
        if (it->second == value) return false;
        it->second = std::move(value);
    } else {
        // A first set counts as a change even when the value equals the getter's fallback.
        list.emplace_back(std::string(name), std::move(value));
    }
    return true;
}
}  // namespace

void Material::SetColor(std::string_view property, Color value) {
    if (Put(colors_, property, value)) ++version_;
}
Color Material::GetColor(std::string_view property, Color fallback) const {
    auto it = FindProperty(colors_, property);
    return it != colors_.end() ? it->second : fallback;
}
void Material::SetFloat(std::string_view property, float value) {
    if (Put(floats_, property, value)) ++version_;
}
float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = FindProperty(floats_, property);
    return it != floats_.end() ? it->second : fallback;
}
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    if (Put(textures_, property, std::move(texture))) ++version_;
}
const std::shared_ptr<Texture2D>& Material::GetTexture(std::string_view property) const {
    // The getter returns a reference, so the unset case needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Texture2D> none;
    auto it = FindProperty(textures_, property);
    return it != textures_.end() ? it->second : none;
}
// A texture set to null still counts, since its entry stays in the list.
bool Material::HasProperty(std::string_view property) const {
    return FindProperty(colors_, property) != colors_.end() ||
           FindProperty(floats_, property) != floats_.end() ||
           FindProperty(textures_, property) != textures_.end();
}

std::shared_ptr<Material> LitMaterial(Color color, float glossiness, std::shared_ptr<Texture2D> texture) {
    auto m = std::make_shared<Material>("Lit");
    m->SetColor(color);
    m->SetFloat("_Glossiness", glossiness);
    // Skipping null keeps _MainTex out of the list, so HasProperty reports it as unset.
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}

}  // namespace ks
