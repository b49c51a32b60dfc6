#pragma once
// The house adverts' pictures, drawn in code: a side view of a motorbike and a chequered flag, in white
// with soft edges so an image tints them with the creative's colour.

#include <memory>

namespace ks {
class Texture2D;
}

namespace kickstand {

/// 512 x 256: two wheels, frame, tank, seat and fork.
std::shared_ptr<ks::Texture2D> BikeSilhouette();
/// 256 x 256: a flag on a pole, chequered.
std::shared_ptr<ks::Texture2D> FinishFlag();

}  // namespace kickstand
