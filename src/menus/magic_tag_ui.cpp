/*
 * Despite the operation's name, it deactivates the tagged objects, and nothing in this class turns
 * them back on.
 */
#include "menus/magic_tag_ui.h"

namespace kickstand {

void MagicTagUI::Awake() {
    RegisterOperation("ActivarIngles", &MagicTagUI::ActivarIngles);
}

void MagicTagUI::ActivarIngles(const std::string& /*ignored*/) {
    for (ks::GameObject* o : ks::GameObject::FindGameObjectsWithTag(kEnglishTag)) o->SetActive(false);
}

}  // namespace kickstand
