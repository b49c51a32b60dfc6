/*
 * Brackets each GUI pass: the start drops leftover quads and resets matrix and tint, and the end
 * flushes and resets again. The glyph atlas is built on first use.
 */
#include "engine/gui/gui_system.h"

#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace ks {

GuiSystem::GuiSystem() = default;

GuiSystem* GuiSystem::current() {
    World* w = World::currentOrNull();
    return w ? w->FindSystem<GuiSystem>() : nullptr;
}

bool GuiSystem::drawing() const {
    return Renderer::active() != nullptr;
}

GlyphAtlas& GuiSystem::atlas() {
    if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(Font::Default());
    return *atlas_;
}

void GuiSystem::OnBeginGui(World&) {
    GUI::ResetState();
    batch_.Clear();
}

void GuiSystem::OnEndGui(World&) {
    Flush();
    GUI::ResetState();
}

// Clearing after the hand-over keeps a second flush from drawing the same quads; matrix and tint
// carry on.
void GuiSystem::Flush() {
    if (Renderer* r = Renderer::active()) r->DrawOverlay(batch_);
    batch_.Clear();
}

}  // namespace ks
