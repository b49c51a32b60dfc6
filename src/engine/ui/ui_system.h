#pragma once
// The interface in the frame: before Update, the pointers of this frame are routed to the widgets
// under them; in the GUI pass, before any OnGUI, every canvas is drawn (so immediate-mode GUI lies
// on top), except canvases marked overImmediateGui, drawn at the end of the pass over everything.
// Created by the first canvas of a world.

#include <memory>
#include <span>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/render/overlay_batch.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_tree.h"

namespace ks {

class Canvas;
class InputState;

class UiSystem final : public EngineSystem, private GlyphAtlasSource {
public:
    UiSystem();
    ~UiSystem() override;

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void MarkTreeChanged() { tree_.MarkChanged(); }

    EventSystem& events() { return events_; }
    const UiTree& tree() const { return tree_; }

    /// Lays out every canvas and routes these pointers (what OnBeforeUpdate does with the input state's).
    void Route(World& world, std::span<const PointerSample> samples, double unscaledTime);
    /// This frame's pointers from the input state: the left mouse button and every finger.
    static void GatherPointers(const InputState& input, std::vector<PointerSample>& out);
    /// Lays out and fills `batch` with every visible widget (GUI pixels, top-left origin) of the
    /// canvases drawn before the GUI pass, or with `overGui` of those drawn after it.
    void Draw(OverlayBatch& batch, float screenHeight, bool overGui = false);

    void OnBeforeUpdate(World& world) override;
    void OnBeginGui(World& world) override;
    /// Draws the over-GUI canvases, after what OnGUI drew.
    void OnEndGui(World& world) override;
    void OnSceneUnloading(World& world) override;

private:
    GlyphAtlas& AtlasFor(const Font* font) override;

    std::vector<Canvas*> canvases_;
    UiTree tree_;
    EventSystem events_;
    std::vector<PointerSample> samples_;
    OverlayBatch batch_;
    struct FontAtlas {
        const Font* font;
        std::unique_ptr<GlyphAtlas> atlas;
    };
    std::vector<FontAtlas> atlases_;
};

}  // namespace ks
