#pragma once
// The results plot: speed over distance along the route for this run and the best run, two lines of
// small squares on a dark plate with labelled axes (m along the bottom, km/h up the side), drawn by
// the engine's UI from images and texts. Every square is made when the plot is built, so showing
// a run only moves and colours them.

#include <span>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace ks {
class Transform;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kResultsPlotName = "ResultsPlot";
/// Points along each line.
inline constexpr int kResultsPlotBins = 96;
inline constexpr ks::Color kThisRunColour{1.0f, 0.55f, 0.12f, 1.0f};
inline constexpr ks::Color kBestRunColour{0.35f, 0.85f, 1.0f, 0.9f};

class ResultsPlot final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ResultsPlot"; }

    /// The drawing area (canvas units) inside the plate, from its bottom-left corner.
    ks::Vector2 origin{90.0f, 70.0f};
    ks::Vector2 area{520.0f, 230.0f};
    /// One square per bin and line: this run's, then the best's.
    std::vector<ks::Handle<ks::Image>> thisRun, bestRun;
    ks::Handle<ks::Text> distanceEnd, speedTop, legend;

    /// Plots the speeds (km/h per equal stretch, negative where not ridden) over a route of this
    /// length (m); an empty best draws one line.
    void Show(std::span<const float> speeds, std::span<const float> bestSpeeds, float routeLength);
    /// The plate's size (canvas units).
    static constexpr ks::Vector2 kSize{660.0f, 360.0f};
    /// The top of the speed axis the last Show chose (km/h).
    float speedScale() const { return top_; }

private:
    void Place(std::vector<ks::Handle<ks::Image>>& dots, std::span<const float> speeds);
    float top_ = 100.0f;
};

/// The plate with its axes, labels and squares under `parent`, placed by its bottom-left corner.
ResultsPlot& BuildResultsPlot(ks::World& world, ks::Transform& parent, ks::Vector2 position);

}  // namespace kickstand
