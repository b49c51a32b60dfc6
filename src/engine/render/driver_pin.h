#pragma once
// Sanitizer builds only: the GL driver (Mesa's *_dri.so) is unloaded when the last context goes, before
// the leak check at exit runs, so the check cannot name the driver's own caches and no suppression can
// match them. Pinning the libraries loaded once a context exists keeps them mapped to the end.

namespace ks {

/// Reopens every shared library loaded so far with RTLD_NODELETE; does nothing outside sanitizer builds.
void PinLoadedLibrariesForLeakCheck();

}  // namespace ks
