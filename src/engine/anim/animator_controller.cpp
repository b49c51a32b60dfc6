/*
 * Builds tables of bones, parameters, poses, motions and layers that refer to each other by index,
 * and turns a motion tree into one weight per pose. Building goes bottom-up: parameters and poses
 * first, then the motions that name them, then layers, since motions and layers check their
 * indices against what the tables hold at that moment. Entries are appended and not removed, so an
 * index once handed out stays good. Evaluation starts at a given motion, splits the incoming
 * weight between children and adds what reaches a pose to the caller's array, leaving the
 * controller unchanged.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace ks {

namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    // The first match wins, so of two poses or layers with the same name only the earlier can be
    // found by name; the later is still reachable by its index.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

// Children must already exist, which also keeps the tree free of loops.
std::vector<Motion::Child> CheckedChildren(std::vector<Motion::Child> children, std::size_t motionCount,
                                           const char* what) {
    // motionCount is taken before the new motion is appended, so a motion can name neither itself
    // nor a later one, and child indices are lower than their parent's.
    const auto bad = [&](const Motion::Child& c) {
        return c.motion < 0 || static_cast<std::size_t>(c.motion) >= motionCount || !std::isfinite(c.at);
    };
    // Bad children have to go before the sort: a NaN position would break the ordering that
    // stable_sort relies on. However many are bad, one warning is logged.
    if (std::any_of(children.begin(), children.end(), bad)) {
        Log::Warning(std::string("animator controller: a ") + what +
                     " names a motion that does not exist yet or a position that is not a number; "
                     "that child is left out");
        std::erase_if(children, bad);
    }
    // Evaluation searches neighbours in this order. Stability keeps children at equal positions in
    // the caller's order, which decides the two sides of a jump: with A and B both at 1, a blend
    // rising to 1 ends at A and continues from B.
    std::stable_sort(children.begin(), children.end(),
                     [](const Motion::Child& a, const Motion::Child& b) { return a.at < b.at; });
    return children;
}
}  // namespace

AnimatorController AnimatorController::Humanoid() {
    // The calls also fix the bone order: the limbs take indices 0 to 11, then the head gets 12 and
    // the neck 13.
    AnimatorController c;
    c.SetLimb(AvatarIKGoal::LeftHand, "upper_arm.L", "forearm.L", "hand.L");
    c.SetLimb(AvatarIKGoal::RightHand, "upper_arm.R", "forearm.R", "hand.R");
    c.SetLimb(AvatarIKGoal::LeftFoot, "thigh.L", "shin.L", "foot.L");
    c.SetLimb(AvatarIKGoal::RightFoot, "thigh.R", "shin.R", "foot.R");
    c.SetLookAt("head", "neck", 0.3f, 70.0f, 40.0f);
    return c;
}

int AnimatorController::AddBone(std::string_view name) {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i] == name) return static_cast<int>(i);
    bones_.emplace_back(name);
    return static_cast<int>(bones_.size()) - 1;
}

int AnimatorController::AddParameter(std::string name, float defaultValue) {
    if (const int existing = FindParameter(name); existing >= 0) {
        // Adding a known name only replaces its default. The index stays, so blends already built
        // on it remain valid.
        parameters_[static_cast<std::size_t>(existing)].defaultValue = defaultValue;
        return existing;
    }
    parameters_.push_back({std::move(name), defaultValue});
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddPose(std::string name,
                                const std::vector<std::pair<std::string, Quaternion>>& bones) {
    Pose pose{std::move(name), {}};
    for (const auto& [bone, rotation] : bones) {
        // Bones are registered here, before any layer can use the pose, so a layer's mask is
        // always long enough for the bones of its poses.
        const int index = AddBone(bone);
        auto same = std::find_if(pose.bones.begin(), pose.bones.end(),
                                 [&](const Pose::Bone& b) { return b.bone == index; });
        if (same != pose.bones.end()) {
            same->rotation = rotation.sanitized();
        } else {
            pose.bones.push_back({index, rotation.sanitized()});
        }
    }
    poses_.push_back(std::move(pose));
    return static_cast<int>(poses_.size()) - 1;
}

int AnimatorController::AddPoseMotion(int pose) {
    if (pose < 0 || static_cast<std::size_t>(pose) >= poses_.size()) {
        Log::Warning("animator controller: a motion names pose " + std::to_string(pose) +
                     ", which does not exist; it plays nothing");
        // The motion is still added, with no pose, so the caller gets a usable index and later
        // motions can name it as a child.
        pose = -1;
    }
    Motion m;
    m.kind = Motion::Kind::Pose;
    m.pose = pose;
    motions_.push_back(std::move(m));
    return static_cast<int>(motions_.size()) - 1;
}

int AnimatorController::AddBlendMotion(int parameter, std::vector<Motion::Child> children) {
    if (parameter < 0 || static_cast<std::size_t>(parameter) >= parameters_.size()) {
        Log::Warning("animator controller: a blend names parameter " + std::to_string(parameter) +
                     ", which does not exist; it stays at its first child");
        parameter = -1;
    }
    Motion m;
    m.kind = Motion::Kind::Blend;
    m.parameter = parameter;
    m.children = CheckedChildren(std::move(children), motions_.size(), "blend");
    motions_.push_back(std::move(m));
    return static_cast<int>(motions_.size()) - 1;
}

int AnimatorController::AddCycleMotion(float length, std::vector<Motion::Child> keys) {
    Motion m;
    m.kind = Motion::Kind::Cycle;
    // Written as a negated comparison so that NaN is caught too; evaluation divides by this
    // length.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        Log::Warning("animator controller: a cycle needs a positive length; using 1 s");
        length = 1.0f;
    }
    m.length = length;
    m.children = CheckedChildren(std::move(keys), motions_.size(), "cycle");
    motions_.push_back(std::move(m));
    return static_cast<int>(motions_.size()) - 1;
}

int AnimatorController::AddLayer(std::string name, int motion, float defaultWeight, bool ikPass) {
    AnimatorLayer layer;
    layer.name = std::move(name);
    // A bad motion index is turned into -1 without a warning, and the layer then has an empty
    // mask.
    layer.motion = motion >= 0 && static_cast<std::size_t>(motion) < motions_.size() ? motion : -1;
    layer.defaultWeight = std::isfinite(defaultWeight) ? Mathf::Clamp01(defaultWeight) : 0.0f;
    layer.ikPass = ikPass;
    // The mask is sized to the bones known now and is not grown later.
    layer.mask.assign(bones_.size(), 0);
    if (layer.motion >= 0) MarkMask(layer.motion, layer.mask, 0);
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

void AnimatorController::SetLimb(AvatarIKGoal goal, std::string_view upper, std::string_view middle,
                                 std::string_view end) {
    // A braced list is evaluated left to right, so new bones are numbered upper, middle, end.
    limbs_[static_cast<int>(goal)] = {AddBone(upper), AddBone(middle), AddBone(end)};
}

void AnimatorController::SetLookAt(std::string_view head, std::string_view neck, float neckShare,
                                   float maxYaw, float maxPitch) {
    lookAt_.head = AddBone(head);
    lookAt_.neck = neck.empty() ? -1 : AddBone(neck);
    lookAt_.neckShare = Mathf::Clamp01(neckShare);
    lookAt_.maxYaw = Mathf::Clamp(maxYaw, 0.0f, 180.0f);
    lookAt_.maxPitch = Mathf::Clamp(maxPitch, 0.0f, 90.0f);
}

int AnimatorController::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i] == name) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindParameter(std::string_view name) const {
    return IndexByName(parameters_, name);
}
int AnimatorController::FindPose(std::string_view name) const {
    return IndexByName(poses_, name);
}
int AnimatorController::FindLayer(std::string_view name) const {
    return IndexByName(layers_, name);
}

void AnimatorController::MarkMask(int motion, std::vector<unsigned char>& mask, int depth) const {
    // Child indices fall at each level, so the recursion ends by itself; this only bounds its
    // depth.
    if (depth > 64) return;
    const Motion& m = motions_[static_cast<std::size_t>(motion)];
    if (m.kind == Motion::Kind::Pose) {
        if (m.pose < 0) return;
        for (const Pose::Bone& b : poses_[static_cast<std::size_t>(m.pose)].bones)
            mask[static_cast<std::size_t>(b.bone)] = 1;
        return;
    }
    for (const Motion::Child& c : m.children) MarkMask(c.motion, mask, depth + 1);
}

void AnimatorController::AccumulatePoseWeights(int motion, float weight, const float* params, double time,
                                               float* poseWeights) const {
    // Adds without clearing, so the caller zeroes poseWeights first, and a pose reached by several
    // branches collects their sum. Branches left with no weight are cut here.
    if (motion < 0 || weight <= 0.0f) return;
    const Motion& m = motions_[static_cast<std::size_t>(motion)];
    const auto& kids = m.children;
    switch (m.kind) {
        case Motion::Kind::Pose:
            if (m.pose >= 0) poseWeights[m.pose] += weight;
            return;
        case Motion::Kind::Blend: {
            if (kids.empty()) return;
            // Without a parameter the value is the first threshold, so the next test picks the
            // first child.
            const float v = m.parameter >= 0 ? params[m.parameter] : kids.front().at;
            if (kids.size() == 1 || v <= kids.front().at) {
                AccumulatePoseWeights(kids.front().motion, weight, params, time, poseWeights);
                return;
            }
            if (v >= kids.back().at) {
                AccumulatePoseWeights(kids.back().motion, weight, params, time, poseWeights);
                return;
            }
            // Finds the pair around v, which now lies strictly between the first and last
            // thresholds. With thresholds 0, 1 and 3 and v = 2, i stops at 1, f is (2 - 1) / 2 =
            // 0.5, and both children get half the weight.
            std::size_t i = 0;
            while (i + 2 < kids.size() && v > kids[i + 1].at) ++i;
            const float span = kids[i + 1].at - kids[i].at;
            const float f = span > 0.0f ? (v - kids[i].at) / span : 0.0f;
            AccumulatePoseWeights(kids[i].motion, weight * (1.0f - f), params, time, poseWeights);
            AccumulatePoseWeights(kids[i + 1].motion, weight * f, params, time, poseWeights);
            return;
        }
        case Motion::Kind::Cycle: {
            if (kids.empty()) return;
            // In double: the layers' clock runs for the whole ride.
            const double loops = std::floor(time / m.length);
            // floor also brings a negative time into the loop: -0.5 with length 2 gives 1.5. The
            // clamp covers rounding in the conversion to float.
            const float t = std::clamp(static_cast<float>(time - loops * m.length), 0.0f, m.length);
            // The key at or before t, and the next one (wrapping round to the first a loop later).
            std::size_t i = kids.size() - 1;
            // If t is before the first key, i keeps its starting value, the last key, which is the
            // one still playing from the previous loop.
            for (std::size_t k = 0; k < kids.size(); ++k)
                if (kids[k].at <= t) i = k;
            const std::size_t j = (i + 1) % kids.size();
            float from = kids[i].at;
            float to = kids[j].at;
            float now = t;
            // Unwraps the times across the loop's end. With length 2, keys at 0.5 and 1.5 and t =
            // 0.25, from is 1.5, to becomes 2.5 and now 2.25, so f is 0.75 towards the first key.
            if (to <= from) to += m.length;
            if (now < from) now += m.length;
            const float span = to - from;
            const float f = span > 0.0f ? Mathf::Clamp01((now - from) / span) : 0.0f;
            AccumulatePoseWeights(kids[i].motion, weight * (1.0f - f), params, time, poseWeights);
            if (j != i) AccumulatePoseWeights(kids[j].motion, weight * f, params, time, poseWeights);
            return;
        }
    }
}

}  // namespace ks
