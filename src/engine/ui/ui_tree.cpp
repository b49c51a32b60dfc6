/*
 * Flattens the canvases' hierarchies into one depth-first list and fills in the rectangle, opacity
 * and pointer flags of its visible nodes. Update filters and sorts the canvases, rebuilds the list
 * if it no longer mirrors the hierarchy, then runs Layout. Because a parent precedes its children,
 * one forward pass can inherit values, and the backward walk in Raycast meets the topmost node
 * first. Components are looked up only in a rebuild, so adding one needs MarkChanged.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace ks {

namespace {
bool HasCanvasAbove(const Canvas& canvas) {
    // Starts at the parent so a canvas does not count itself. Only enabled canvases count, so a
    // nested canvas becomes a root of its own when those above it are disabled.
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        for (const Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return true;
    return false;
}
}  // namespace

void UiTree::Update(std::span<Canvas* const> canvases) {
    sorted_.assign(canvases.begin(), canvases.end());
    // Nested canvases are drawn as part of the canvas above them.
    std::erase_if(sorted_, [](const Canvas* c) { return !c->isActiveAndEnabled() || HasCanvasAbove(*c); });
    // Stable, in place (std::stable_sort would allocate every frame); there are few canvases.
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j - 1]->sortingOrder > sorted_[j]->sortingOrder; --j)
            std::swap(sorted_[j - 1], sorted_[j]);
    if (changed_ || !Matches(sorted_)) Rebuild(sorted_);
    Layout();
}

// Visits the hierarchy in the order AddSubtree stored it, so a child inserted or moved shows up as
// a different transform at some index.
bool UiTree::MatchSubtree(const Transform& t, std::size_t& index) const {
    if (index >= nodes_.size() || nodes_[index].transform != &t) return false;
    ++index;
    for (const Transform* child : t.children())
        if (!MatchSubtree(*child, index)) return false;
    return true;
}

bool UiTree::Matches(std::span<Canvas* const> sorted) const {
    // Order counts here: a changed sorting order that swaps two canvases forces a rebuild.
    if (!std::equal(sorted.begin(), sorted.end(), builtFor_.begin(), builtFor_.end())) return false;
    std::size_t index = 0;
    for (const Canvas* c : sorted)
        if (!MatchSubtree(c->transform(), index)) return false;
    // Catches a removal at the very end: with 5 nodes stored and the last object gone, the 4
    // visited all match but index stops at 4.
    return index == nodes_.size();
}

void UiTree::AddSubtree(const Transform& t, Canvas* canvas, int parent) {
    GameObject& o = t.gameObject();
    UiNode n;
    n.transform = &t;
    n.object = o;
    n.rect = o.GetComponent<RectTransform>();
    n.graphic = o.GetComponent<Graphic>();
    n.group = o.GetComponent<CanvasGroup>();
    n.button = o.GetComponent<Button>();
    n.safeArea = o.GetComponent<SafeAreaFitter>();
    n.canvas = canvas;
    n.parent = parent;
    // An index rather than a pointer, as push_back may move the nodes.
    const int self = static_cast<int>(nodes_.size());
    nodes_.push_back(n);
    for (const Transform* child : t.children()) AddSubtree(*child, canvas, self);
}

void UiTree::Rebuild(std::span<Canvas* const> sorted) {
    nodes_.clear();
    for (Canvas* c : sorted) AddSubtree(c->transform(), c, -1);
    builtFor_.assign(sorted.begin(), sorted.end());
    scales_.resize(nodes_.size());
    changed_ = false;
    ++rebuilds_;
}

void UiTree::Layout() {
    // Canvas values are the same for every node of a canvas: compute them once per canvas.
    const Canvas* canvas = nullptr;
    float scale = 1.0f;
    Rect canvasPixels;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        UiNode& n = nodes_[i];
        if (n.canvas != canvas) {
            canvas = n.canvas;
            scale = canvas->scaleFactor();
            canvasPixels = canvas->pixelRect();
        }
        scales_[i] = scale;
        const UiNode* parent = n.parent >= 0 ? &nodes_[static_cast<std::size_t>(n.parent)] : nullptr;
        const GameObject* object = n.object.get();
        n.visible = object && object->activeInHierarchy() && (!parent || parent->visible) && scale > 0.0f;
        // A hidden node keeps its old rectangle and alpha, so readers must test visible first.
        if (!n.visible) continue;

        if (!parent) {
            n.canvasRect = canvas->canvasRect();
        } else if (n.safeArea && n.safeArea->isActiveAndEnabled()) {
            // Measured from the screen, not the parent, and takes precedence over the object's own
            // RectTransform.
            n.canvasRect = SafeArea::InCanvasUnits(canvasPixels, scale);
        } else if (const RectTransform* r = n.rect.get()) {
            n.canvasRect = r->PlaceIn(parent->canvasRect);
        } else {
            n.canvasRect = parent->canvasRect;
        }
        // At scale 2 with the canvas origin at 0, x 10 and width 100 become x 20 and width 200.
        n.pixels = {canvasPixels.x + n.canvasRect.x * scale, canvasPixels.y + n.canvasRect.y * scale,
                    n.canvasRect.width * scale, n.canvasRect.height * scale};

        n.alpha = parent ? parent->alpha : 1.0f;
        n.interactable = parent ? parent->interactable : true;
        n.blocksRaycasts = parent ? parent->blocksRaycasts : true;
        if (const CanvasGroup* g = n.group.get(); g && g->isActiveAndEnabled()) {
            // Parent alpha 0.5 and own alpha 0.5 give 0.25; with ignoreParentGroups the result is
            // 0.5, and children inherit that.
            if (g->ignoreParentGroups) {
                n.alpha = 1.0f;
                n.interactable = true;
                n.blocksRaycasts = true;
            }
            n.alpha *= Mathf::Clamp01(g->alpha);
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        }
    }
}

int UiTree::Raycast(Vector2 p) const {
    for (std::size_t i = nodes_.size(); i-- > 0;) {
        const UiNode& n = nodes_[i];
        // Opacity is not tested, so a node at alpha 0 can still stop pointers.
        if (!n.visible || !n.blocksRaycasts || !n.pixels.Contains(p)) continue;
        const Graphic* g = n.graphic.get();
        if (g && g->raycastTarget && g->isActiveAndEnabled()) return static_cast<int>(i);
    }
    return -1;
}

float UiTree::ScaleOf(const UiNode& node) const {
    // The index comes from the node's address, so the node must be an element of nodes_, not a
    // copy.
    const std::size_t i = static_cast<std::size_t>(&node - nodes_.data());
    return i < scales_.size() ? scales_[i] : 1.0f;
}

}  // namespace ks
