#pragma once
// Animator controllers as data files (data/anim/*.json), so poses can be written by hand:
//
//   {
//     "parameters": [{"name": "lean"}, {"name": "reverseSpeed", "default": 0}],
//     "poses": [
//       {"name": "seated", "bones": {"hips": [0, 0, 0], "thigh.L": [-80, 0, 0]}},   // local Euler degrees
//       {"name": "leanLeft", "bones": {"spine": [0, 0, 14]}}
//     ],
//     "layers": [
//       {"name": "Base", "ikPass": true,
//        "motion": {"blend": "lean", "children": [{"at": -1, "pose": "leanLeft"}, {"at": 0, "pose":
//        "seated"}]}},
//       {"name": "Push", "weight": 0,
//        "motion": {"cycle": 1.2, "keys": [{"at": 0, "pose": "pushA"}, {"at": 0.6, "pose": "pushB"}]}}
//     ],
//     "ik": {"leftHand": ["upper_arm.L", "forearm.L", "hand.L"]},                  // optional
//     "lookAt": {"head": "head", "neck": "neck", "neckShare": 0.3, "maxYaw": 70, "maxPitch": 40}
//   }
//
// A motion is a pose, a blend of child motions along a parameter, or a looping cycle of child
// motions keyed in seconds; children carry their place in "at". Bones a pose leaves out stay at the
// rest pose in it; a layer only covers the bones its poses name. IK chains and look-at default to the
// humanoid bone names.

#include <memory>
#include <string_view>

#include "engine/anim/animator_controller.h"

namespace ks {

/// Loads a controller resource. Every problem is logged with the file and field; bad parts fall back
/// (a bad pose bone is left out, a bad motion plays nothing), and a file that cannot be read or parsed
/// gives the fallback controller.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view resource);

/// The same from text; `source` names it in the log.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  std::string_view source);

/// What a broken file gives: humanoid IK chains and look-at on one empty base layer with the IK pass,
/// so hands and head still follow their goals.
std::shared_ptr<const AnimatorController> FallbackAnimatorController();

}  // namespace ks
