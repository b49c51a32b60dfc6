/*
 * Builds an AnimatorController from JSON text, starting from the humanoid defaults and overlaying
 * what the data gives. Loading reads the resource and passes its text to the parser, which runs
 * one reader per section over the same controller. Parameters and poses go in before layers,
 * because motions refer to them by name and are resolved to indices on the spot. Field problems
 * are recorded on the JSON readers and logged together at the end, while text that cannot be read,
 * cannot be parsed or holds no object at its root yields the fallback controller.
 */
#include "engine/anim/animator_controller_file.h"

#include <cmath>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace ks {

namespace {
// A layer's own motion is depth 0, so depths 0 to 16 are read and depth 17 is refused. This bounds
// the recursion in ReadMotion, whatever the file holds.
constexpr int kMaxMotionDepth = 16;
// Bone angles are degrees; a parameter or threshold far beyond these is a typo, not a pose.
constexpr float kMaxAngle = 360.0f;
constexpr float kMaxParameter = 10000.0f;

void ReadParameters(const JsonReader& root, AnimatorController& c) {
    for (const JsonReader& p : root.ArrayOrEmpty("parameters")) {
        std::string name = p.String("name");
        if (name.empty()) continue;
        // The first parameter of a name wins; a later one is reported and dropped, so a blend's
        // lookup by name has one answer.
        if (c.FindParameter(name) >= 0) {
            p.AddError("name", "parameter \"" + name + "\" is named twice");
            continue;
        }
        c.AddParameter(std::move(name), p.NumberIn("default", 0.0f, -kMaxParameter, kMaxParameter));
    }
}

void ReadPoses(const JsonReader& root, AnimatorController& c) {
    for (const JsonReader& p : root.ArrayOrEmpty("poses")) {
        std::string name = p.String("name");
        if (name.empty()) continue;
        if (c.FindPose(name) >= 0) {
            p.AddError("name", "pose \"" + name + "\" is named twice");
            continue;
        }
        std::vector<std::pair<std::string, Quaternion>> bones;
        const JsonReader table = p.Object("bones");
        if (table.node().is_object()) {
            for (const auto& [bone, value] : table.node().items()) {
                const std::vector<JsonReader> xyz = table.Array(bone);
                if (xyz.size() != 3) {
                    // An array of the wrong length, such as [0, 14], gets this message; a value
                    // that is no array is skipped without it. Either way the pose's other bones
                    // are still read.
                    if (value.is_array()) table.AddError(bone, "expected three angles [x, y, z] in degrees");
                    continue;
                }
                const float x = xyz[0].AsNumberIn(-kMaxAngle, kMaxAngle, 0.0f);
                const float y = xyz[1].AsNumberIn(-kMaxAngle, kMaxAngle, 0.0f);
                const float z = xyz[2].AsNumberIn(-kMaxAngle, kMaxAngle, 0.0f);
                bones.emplace_back(bone, Quaternion::Euler(x, y, z));
            }
        }
        c.AddPose(std::move(name), bones);
    }
}

// Returns the index of the motion it added to the controller, or -1 when this one cannot be used.
// Children are read first by recursion, so a blend or cycle is built from indices that already
// exist.
int ReadMotion(const JsonReader& m, AnimatorController& c, int depth) {
    if (depth > kMaxMotionDepth) {
        m.AddError("", "motions nest deeper than " + std::to_string(kMaxMotionDepth) + " levels");
        return -1;
    }
    const int kinds = int(m.Has("pose")) + int(m.Has("blend")) + int(m.Has("cycle"));
    if (kinds != 1) {
        m.AddError("", "a motion needs exactly one of \"pose\", \"blend\" or \"cycle\"");
        return -1;
    }
    if (m.Has("pose")) {
        const std::string name = m.String("pose");
        const int pose = c.FindPose(name);
        if (pose < 0) {
            if (!name.empty()) m.AddError("pose", "no pose named \"" + name + "\"");
            return -1;
        }
        return c.AddPoseMotion(pose);
    }
    const bool blend = m.Has("blend");
    std::vector<Motion::Child> children;
    for (const JsonReader& child : m.Array(blend ? "children" : "keys")) {
        const float at = child.Number("at");
        // Written as a negated test so that NaN, for which <= is false, is refused too.
        if (!(std::fabs(at) <= kMaxParameter)) {
            child.AddError("at", "must lie in -10000 to 10000");
            continue;
        }
        // The child object is itself a motion, holding "at" beside its own "pose", "blend" or
        // "cycle". A child that fails is left out and its siblings stay.
        const int motion = ReadMotion(child, c, depth + 1);
        if (motion >= 0) children.push_back({at, motion});
    }
    if (blend) {
        const std::string name = m.String("blend");
        const int parameter = c.FindParameter(name);
        if (parameter < 0) {
            if (!name.empty()) m.AddError("blend", "no parameter named \"" + name + "\"");
            return -1;
        }
        return c.AddBlendMotion(parameter, std::move(children));
    }
    const float length = m.Number("cycle");
    if (!(length > 0.0f)) {
        m.AddError("cycle", "the cycle's length must be positive (seconds)");
        return -1;
    }
    // One key outside the range rejects the whole cycle. The end is excluded because the cycle
    // loops: with a length of 1.2, keys at 0 and 0.6 pass, but 1.2 would be the same moment as 0.
    for (const Motion::Child& k : children)
        if (k.at < 0.0f || k.at >= length) {
            m.AddError("keys", "key times must lie within [0, length)");
            return -1;
        }
    return c.AddCycleMotion(length, std::move(children));
}

// A layer whose motion is missing or refused is still added, with motion -1, so the layers after
// it keep their places.
void ReadLayers(const JsonReader& root, AnimatorController& c) {
    for (const JsonReader& l : root.ArrayOrEmpty("layers")) {
        int motion = -1;
        if (std::optional<JsonReader> m = l.FindObject("motion")) motion = ReadMotion(*m, c, 0);
        // The first layer counts fully unless the file says otherwise; later ones default to 0.
        const float weight = l.Number("weight", c.layers().empty() ? 1.0f : 0.0f);
        if (weight < 0.0f || weight > 1.0f) l.AddError("weight", "must lie within [0, 1]");
        c.AddLayer(l.String("name", "Layer " + std::to_string(c.layers().size())), motion, weight,
                   l.Bool("ikPass", false));
    }
    // Without this, a file with no layers would leave no layer to run the IK pass on.
    if (c.layers().empty()) c.AddLayer("Base", -1, 1.0f, true);
}

// Replaces only the limb chains the file names; a missing key or a list without exactly three
// names leaves the chain the controller began with.
void ReadLimbs(const JsonReader& root, AnimatorController& c) {
    const std::optional<JsonReader> ik = root.FindObject("ik");
    if (!ik) return;
    const struct {
        const char* key;
        AvatarIKGoal goal;
    } limbs[] = {{"leftFoot", AvatarIKGoal::LeftFoot},
                 {"rightFoot", AvatarIKGoal::RightFoot},
                 {"leftHand", AvatarIKGoal::LeftHand},
                 {"rightHand", AvatarIKGoal::RightHand}};
    for (const auto& limb : limbs) {
        if (!ik->Has(limb.key)) continue;
        const std::vector<JsonReader> names = ik->Array(limb.key);
        if (names.size() != 3) {
            ik->AddError(limb.key, "expected three bone names: upper, middle, end");
            continue;
        }
        c.SetLimb(limb.goal, names[0].AsString(), names[1].AsString(), names[2].AsString());
    }
}

void ReadLookAt(const JsonReader& root, AnimatorController& c) {
    const std::optional<JsonReader> look = root.FindObject("lookAt");
    if (!look) return;
    const LookAtSettings& d = c.lookAt();
    const float share = look->Number("neckShare", d.neckShare);
    const float yaw = look->Number("maxYaw", d.maxYaw);
    const float pitch = look->Number("maxPitch", d.maxPitch);
    if (share < 0.0f || share > 1.0f) look->AddError("neckShare", "must lie within [0, 1]");
    if (yaw < 0.0f || yaw > 180.0f) look->AddError("maxYaw", "must lie within [0, 180] degrees");
    if (pitch < 0.0f || pitch > 90.0f) look->AddError("maxPitch", "must lie within [0, 90] degrees");
    c.SetLookAt(look->String("head", "head"), look->String("neck", "neck"), share, yaw, pitch);
}
}  // namespace

std::shared_ptr<const AnimatorController> FallbackAnimatorController() {
    auto c = std::make_shared<AnimatorController>(AnimatorController::Humanoid());
    c->AddLayer("Base", -1, 1.0f, true);
    return c;
}

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  std::string_view source) {
    Result<nlohmann::json> doc = JsonFile::Parse(text, source);
    if (!doc) {
        Log::Error(doc.error() + "; the animator uses a controller without poses");
        return FallbackAnimatorController();
    }
    if (!doc->is_object()) {
        Log::Error(std::string(source) +
                   ": expected an object with parameters, poses and layers; "
                   "the animator uses a controller without poses");
        return FallbackAnimatorController();
    }
    const JsonReader root(*doc, std::string(source));
    auto c = std::make_shared<AnimatorController>(AnimatorController::Humanoid());
    ReadParameters(root, *c);
    ReadPoses(root, *c);
    ReadLimbs(root, *c);
    ReadLookAt(root, *c);
    ReadLayers(root, *c);
    root.LogErrors();
    return c;
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view resource) {
    Result<std::string> text = Resources::ReadText(resource);
    if (!text) {
        Log::Error(text.error() + "; the animator uses a controller without poses");
        return FallbackAnimatorController();
    }
    // The resource name doubles as the source, so logged problems point to the file.
    return ParseAnimatorController(*text, resource);
}

}  // namespace ks
