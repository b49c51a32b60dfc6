#pragma once
// Collects what OnGUI draws into an overlay batch and hands it to the renderer at the end of the
// GUI pass. Headless there is no renderer: labels are then not even laid out.

#include <memory>

#include "engine/core/engine_system.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/overlay_batch.h"
#include "engine/render/text_layout.h"

namespace ks {

class GuiSystem final : public EngineSystem {
public:
    GuiSystem();
    /// The current world's GUI system, or null.
    static GuiSystem* current();

    void OnBeginGui(World&) override;
    void OnEndGui(World&) override;
    /// Hands what the pass drew so far to the renderer now (the interface calls it to draw its
    /// over-GUI canvases above the labels); the end of the pass then draws only what came after.
    void Flush();

    /// Whether drawing calls are recorded (a renderer exists).
    bool drawing() const;
    OverlayBatch& batch() { return batch_; }
    GlyphAtlas& atlas();
    /// Reused by every label of the pass.
    TextLayout& scratchLayout() { return scratch_; }

private:
    TextLayout scratch_;
    OverlayBatch batch_;
    std::unique_ptr<GlyphAtlas> atlas_;
};

}  // namespace ks
