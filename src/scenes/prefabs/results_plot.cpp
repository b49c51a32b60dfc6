/*
 * Builds a speed graph once and reuses its squares for each run shown. BuildResultsPlot lays the
 * axes, labels and two hidden rows of squares on a plate and stores handles to them in the
 * ResultsPlot component. Show picks one speed scale for both lines, then Place moves or hides the
 * squares. Until the build has filled the handle lists, Show has nothing to move.
 */
#include "scenes/prefabs/results_plot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_format.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "scenes/prefabs/ui_kit.h"

namespace kickstand {

namespace {

constexpr ks::Vector2 kPlate = ResultsPlot::kSize;
constexpr float kDot = 6.0f;

ks::RectTransform& Corner(ks::GameObject& o, ks::Vector2 position, ks::Vector2 size) {
    return ks::Place(o, {0.0f, 0.0f}, {0.0f, 0.0f}, position, size);
}

ks::Image& Bar(ks::World& world, ks::Transform& parent, const std::string& name, ks::Vector2 position,
               ks::Vector2 size, ks::Color colour) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    Corner(o, position, size);
    ks::Image& image = o.AddComponent<ks::Image>();
    image.color = colour;
    return image;
}

ks::Text& AxisLabel(ks::World& world, ks::Transform& parent, const std::string& name, const std::string& text,
                    ks::Vector2 position, ks::Vector2 size, ks::TextAnchor alignment) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    Corner(o, position, size);
    ks::Text& t = o.AddComponent<ks::Text>();
    t.fontSize = 24;
    t.alignment = alignment;
    t.color = ui::kMuted;
    t.text = text;
    return t;
}

// A round number at or above the fastest speed, so the top tick reads well.
float NiceTop(float fastest) {
    // Steps are 20 up to 100 and 50 above it: 87 gives 100, 130 gives 150. The floor of one step
    // keeps the result at 20 or more, so Place can divide by it even when nothing was ridden.
    const float step = fastest > 100.0f ? 50.0f : 20.0f;
    return std::max(step, std::ceil(fastest / step) * step);
}

}  // namespace

void ResultsPlot::Show(std::span<const float> speeds, std::span<const float> bestSpeeds, float routeLength) {
    // Starting from zero keeps the negative marks of unridden stretches out of the scale. Both
    // runs feed one maximum so their heights can be compared, and top_ must be set before Place
    // reads it.
    float fastest = 0.0f;
    for (float s : speeds) fastest = std::max(fastest, s);
    for (float s : bestSpeeds) fastest = std::max(fastest, s);
    top_ = NiceTop(fastest);
    Place(bestRun, bestSpeeds);
    Place(thisRun, speeds);
    if (distanceEnd) distanceEnd->text = ks::FormatF0(routeLength) + " m";
    if (speedTop) speedTop->text = ks::FormatF0(top_);
    if (legend) legend->SetEnabled(true);
}

void ResultsPlot::Place(std::vector<ks::Handle<ks::Image>>& dots, std::span<const float> speeds) {
    // Spacing follows the number of squares, not of speeds, so a shorter list fills only the left
    // part of the axis.
    const float n = static_cast<float>(dots.size());
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Zero is a real speed and is drawn. An empty list hides the whole line, including squares
        // left from an earlier Show.
        const bool shown = i < speeds.size() && speeds[i] >= 0.0f;
        ks::GameObject& o = dots[i]->gameObject();
        o.SetActive(shown);
        if (!shown) continue;
        // Each square is centred on the middle of its bin; half its side comes off because it is
        // placed by its corner. With 96 squares the first lands at 90 + 520 * 0.5 / 96 - 3, about
        // 89.7, and a speed of 50 on a scale of 100 at 70 + 115 - 3 = 182.
        const float x = origin.x + area.x * (static_cast<float>(i) + 0.5f) / n - kDot * 0.5f;
        const float y = origin.y + area.y * std::min(speeds[i] / top_, 1.0f) - kDot * 0.5f;
        o.GetComponent<ks::RectTransform>()->anchoredPosition = {x, y};
    }
}

ResultsPlot& BuildResultsPlot(ks::World& world, ks::Transform& parent, ks::Vector2 position) {
    ks::GameObject& plate = world.CreateObject(kResultsPlotName, &parent);
    ks::Place(plate, {0.0f, 0.0f}, {0.0f, 0.0f}, position, kPlate);
    plate.AddComponent<ks::Image>().color = ui::kPanel;
    ResultsPlot& plot = plate.AddComponent<ResultsPlot>();
    ks::Transform& t = plate.transform();
    // Copies for the fixed parts: changing origin or area later moves the squares at the next Show
    // but leaves the axes and labels where they are.
    const ks::Vector2 o = plot.origin, a = plot.area;
    const ks::Color axis(0.75f, 0.78f, 0.85f, 1.0f);
    const ks::Color grid(0.75f, 0.78f, 0.85f, 0.18f);
    // The lines stand at quarters of the axis, y = 127.5, 185 and 242.5, so they hold for whatever
    // top Show picks; on a scale of 100 they mean 25, 50 and 75.
    for (int k = 1; k <= 3; ++k)
        Bar(world, t, "Grid", {o.x, o.y + a.y * static_cast<float>(k) / 4.0f}, {a.x, 1.5f}, grid);
    Bar(world, t, "DistanceAxis", {o.x, o.y - 2.0f}, {a.x, 3.0f}, axis);
    Bar(world, t, "SpeedAxis", {o.x - 2.0f, o.y}, {3.0f, a.y}, axis);
    AxisLabel(world, t, "DistanceStart", "0 m", {o.x - 20.0f, o.y - 44.0f}, {120.0f, 36.0f},
              ks::TextAnchor::MiddleLeft);
    // Right-aligned in a box that ends with the axis at 90 + 520 = 610, so longer distances grow
    // to the left.
    plot.distanceEnd = &AxisLabel(world, t, "DistanceEnd", "0 m", {o.x + a.x - 160.0f, o.y - 44.0f},
                                  {160.0f, 36.0f}, ks::TextAnchor::MiddleRight);
    AxisLabel(world, t, "SpeedZero", "0", {o.x - 70.0f, o.y - 18.0f}, {60.0f, 36.0f},
              ks::TextAnchor::MiddleRight);
    // Reads 100, the value top_ starts with, until Show replaces it.
    plot.speedTop = &AxisLabel(world, t, "SpeedTop", "100", {o.x - 80.0f, o.y + a.y - 18.0f}, {70.0f, 36.0f},
                               ks::TextAnchor::MiddleRight);
    AxisLabel(world, t, "SpeedUnit", "km/h", {o.x - 84.0f, o.y + a.y * 0.5f - 18.0f}, {76.0f, 36.0f},
              ks::TextAnchor::MiddleRight);
    ks::Text& title = AxisLabel(world, t, "Title", "Speed over distance", {24.0f, kPlate.y - 50.0f},
                                {360.0f, 40.0f}, ks::TextAnchor::MiddleLeft);
    title.color = ui::kInk;
    title.fontSize = 28;
    Bar(world, t, "ThisRunKey", {390.0f, kPlate.y - 34.0f}, {22.0f, 8.0f}, kThisRunColour);
    AxisLabel(world, t, "ThisRun", "this run", {418.0f, kPlate.y - 48.0f}, {100.0f, 30.0f},
              ks::TextAnchor::MiddleLeft);
    Bar(world, t, "BestRunKey", {520.0f, kPlate.y - 34.0f}, {22.0f, 8.0f}, kBestRunColour);
    AxisLabel(world, t, "BestRun", "best", {548.0f, kPlate.y - 48.0f}, {100.0f, 30.0f},
              ks::TextAnchor::MiddleLeft);
    for (auto* line : {&plot.bestRun, &plot.thisRun}) {
        const ks::Color colour = line == &plot.thisRun ? kThisRunColour : kBestRunColour;
        line->reserve(kResultsPlotBins);
        for (int i = 0; i < kResultsPlotBins; ++i) {
            ks::Image& dot = Bar(world, t, "Point", {o.x, o.y}, {kDot, kDot}, colour);
            // Hidden until Show has a speed for it. The colour is set once here, as Place changes
            // only visibility and position.
            dot.gameObject().SetActive(false);
            line->push_back(&dot);
        }
    }
    return plot;
}

}  // namespace kickstand
