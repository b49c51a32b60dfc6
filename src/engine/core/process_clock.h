#pragma once
// Seconds since the program started: the clock the log's stamps and the start-up lines read, fixed
// while the program initialises, before main runs.

namespace ks::ProcessClock {

/// Seconds since the program started.
double Seconds();

}  // namespace ks::ProcessClock
