/*
 * Runs the widgets' part of a frame. Before Update it collects pointer samples, lays out the tree
 * and hands both to the event system; in the GUI pass it lays out again and fills a batch, once
 * for the ordinary canvases and once for those marked to lie over the immediate GUI. The tree, the
 * sample buffer and the batch are members reused from frame to frame.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/gui/gui_system.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"
#include "engine/render/font.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace ks {

UiSystem::UiSystem() {
    samples_.reserve(16);
}

UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    // A canvas added twice keeps one entry, since a duplicate would put its whole subtree in the
    // tree twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    tree_.MarkChanged();
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    tree_.MarkChanged();
}

void UiSystem::GatherPointers(const InputState& input, std::vector<PointerSample>& out) {
    out.clear();
    PointerSample mouse;
    mouse.pointerId = -1;
    mouse.position = input.mousePosition();
    mouse.pressed = input.GetMouseButtonDown(0);
    mouse.released = input.GetMouseButtonUp(0);
    out.push_back(mouse);
    for (const Touch& t : input.touches()) {
        PointerSample s;
        s.pointerId = t.fingerId;
        s.position = t.position;
        s.pressed = t.phase == TouchPhase::Began;
        s.released = t.phase == TouchPhase::Ended;
        out.push_back(s);
    }
}

void UiSystem::Route(World& world, std::span<const PointerSample> samples, double unscaledTime) {
    // Events are tested against the tree's rectangles, so the layout has to come first.
    tree_.Update(canvases_);
    events_.Process(world, tree_, samples, unscaledTime);
}

void UiSystem::OnBeforeUpdate(World& world) {
    if (canvases_.empty()) return;
    samples_.clear();
    if (const InputState* input = Input::Active()) GatherPointers(*input, samples_);
    Route(world, samples_, world.realtimeSinceStartup());
}

void UiSystem::Draw(OverlayBatch& batch, float screenHeight, bool overGui) {
    // Laid out again because code that ran after Route may have moved or hidden widgets.
    tree_.Update(canvases_);
    // A separate pass, so that the tints are applied before the first graphic is drawn, whatever
    // the node order.
    for (const UiNode& n : tree_.nodes())
        if (n.visible)
            if (Button* b = n.button.get(); b && b->isActiveAndEnabled()) b->ApplyTint();
    UiDrawList list(batch, screenHeight, this);
    for (const UiNode& n : tree_.nodes()) {
        if (!n.visible || n.alpha <= 0.0f || n.canvas->overImmediateGui != overGui) continue;
        const Graphic* g = n.graphic.get();
        if (!g || !g->isActiveAndEnabled()) continue;
        Color tint = g->color * g->canvasTint();
        // A graphic alpha of 0.5 with a canvas tint alpha of 1 on a node of alpha 0.5 draws at
        // 0.25.
        tint.a *= n.alpha;
        if (tint.a <= 0.0f) continue;
        g->Draw(list, n.pixels, tree_.ScaleOf(n), tint);
    }
}

void UiSystem::OnBeginGui(World&) {
    Renderer* renderer = Renderer::active();
    if (!renderer || canvases_.empty()) return;
    batch_.Clear();
    Draw(batch_, static_cast<float>(Screen::height()));
    renderer->DrawOverlay(batch_);
}

void UiSystem::OnEndGui(World& world) {
    Renderer* renderer = Renderer::active();
    const bool any = std::any_of(canvases_.begin(), canvases_.end(), [](const Canvas* c) {
        return c->overImmediateGui && c->isActiveAndEnabled();
    });
    if (!renderer || !any) return;
    // Whatever OnGUI drew goes first, whichever of the two systems ends its pass first.
    if (GuiSystem* gui = world.FindSystem<GuiSystem>()) gui->Flush();
    batch_.Clear();
    Draw(batch_, static_cast<float>(Screen::height()), true);
    renderer->DrawOverlay(batch_);
}

void UiSystem::OnSceneUnloading(World&) {
    // The tree compares transforms by address, and a new object may reuse the address of a
    // destroyed one, so the comparison alone could miss the change.
    tree_.MarkChanged();
}

GlyphAtlas& UiSystem::AtlasFor(const Font* font) {
    // Null is resolved before the search, so it shares one atlas with the default font.
    const Font* wanted = font ? font : &Font::Default();
    for (FontAtlas& f : atlases_)
        if (f.font == wanted) return *f.atlas;
    // Each atlas is held by pointer, so references handed out here, and the pointer Text caches,
    // survive growth of the vector.
    atlases_.push_back({wanted, std::make_unique<GlyphAtlas>(*wanted)});
    return *atlases_.back().atlas;
}

}  // namespace ks
