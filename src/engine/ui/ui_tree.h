#pragma once
// Every widget of every canvas in draw order (canvases by sorting order, then depth first in
// child order: later draws over earlier), with this frame's screen rectangles, opacity and
// pointer flags. The list is kept between frames and rebuilt only when the hierarchy under a
// canvas changed, so a frame's layout pass does arithmetic and no allocation.

#include <span>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/core/vector2.h"

namespace ks {

class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class SafeAreaFitter;
class Transform;

struct UiNode {
    // Hierarchy (as of the last rebuild).
    const Transform* transform = nullptr;
    Handle<GameObject> object;
    Handle<RectTransform> rect;
    Handle<Graphic> graphic;
    Handle<CanvasGroup> group;
    Handle<Button> button;
    Handle<SafeAreaFitter> safeArea;
    /// The root canvas this node lies under.
    Canvas* canvas = nullptr;
    /// Index of the parent node; -1 for a canvas.
    int parent = -1;

    // This frame's layout.
    /// Active in the hierarchy.
    bool visible = false;
    /// Canvas units (origin the canvas's bottom-left) and screen pixels (origin the screen's).
    Rect canvasRect;
    Rect pixels;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class UiTree {
public:
    /// Brings the node list up to date with these canvases (in any order) and lays it out.
    void Update(std::span<Canvas* const> canvases);
    /// Forces a rebuild at the next update (a widget component came or went).
    void MarkChanged() { changed_ = true; }

    const std::vector<UiNode>& nodes() const { return nodes_; }
    /// The topmost graphic that stops pointers at this screen point, or -1.
    int Raycast(Vector2 screenPoint) const;
    /// Screen pixels per canvas unit for the canvas of this node.
    float ScaleOf(const UiNode& node) const;

    int rebuilds() const { return rebuilds_; }

private:
    bool Matches(std::span<Canvas* const> sorted) const;
    void Rebuild(std::span<Canvas* const> sorted);
    void Layout();
    void AddSubtree(const Transform& t, Canvas* canvas, int parent);
    bool MatchSubtree(const Transform& t, std::size_t& index) const;

    std::vector<UiNode> nodes_;
    std::vector<Canvas*> sorted_;
    std::vector<Canvas*> builtFor_;
    std::vector<float> scales_;  // per node's canvas, parallel to nodes_
    bool changed_ = true;
    int rebuilds_ = 0;
};

}  // namespace ks
