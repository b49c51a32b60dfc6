#pragma once
// The hidden window the render benchmarks draw into.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/window.h"

namespace bench {

/// A hidden 1280 x 720 window with the log quiet, or null with the benchmark marked skipped. The
/// caller turns the log's stderr back on when done (ks::Log::SetStderrEnabled(true)).
std::shared_ptr<ks::Window> OpenBenchWindow(benchmark::State& state);

}  // namespace bench
