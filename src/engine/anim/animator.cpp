/*
 * Poses a skeleton by mixing the controller's poses layer by layer, then bends limbs and turns the
 * head towards goals. Each Tick weighs the poses, blends them if something changed, lets
 * behaviours set goals in OnAnimatorIK, and solves those goals on top of the blend. The first Tick
 * after a controller is set looks up the bones and takes their current rotations as the rest pose.
 * Frames whose weights, goals and bones match the last one write nothing.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/anim/look_at.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks {

namespace {
// Searches depth first, leaving out the root itself. Where two descendants share a name, the first
// one met wins, even if the other lies higher up.
Transform* FindDescendant(const Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The names stand in the order of the goal indices, and the index is not checked.
const char* GoalName(int goal) {
    static const char* const names[kAvatarIKGoalCount] = {"left foot", "right foot", "left hand",
                                                          "right hand"};
    return names[goal];
}
}  // namespace

// ---------------------------------------------------------------- set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Whatever was indexed by the old controller is reset here. The bones are looked up later, by
    // the next Tick, because bound_ is now false.
    parameters_.clear();
    layerWeights_.clear();
    bound_ = false;
    posed_ = false;
    time_ = 0.0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) parameters_.push_back(p.defaultValue);
    for (const AnimatorLayer& l : controller_->layers()) layerWeights_.push_back(l.defaultWeight);
    // The base layer has full weight whatever its default says; SetLayerWeight refuses to change
    // it.
    if (!layerWeights_.empty()) layerWeights_[0] = 1.0f;
    poseWeights_.assign(controller_->poses().size(), 0.0f);
    const std::size_t bones = controller_->bones().size();
    result_.assign(bones, Quaternion::identity());
    // Four floats a bone, x, y, z and w, for the weighted sums in BlendPoses.
    accum_.assign(bones * 4, 0.0f);
    accumWeight_.assign(bones, 0.0f);
}

// Whatever local rotations the bones have at this moment become the rest pose, so binding again
// after the skeleton was posed takes that pose as rest.
void Animator::Rebind() {
    bound_ = true;
    posed_ = false;
    bones_.clear();
    rest_.clear();
    if (!controller_) return;
    const AnimatorController& c = *controller_;
    // Marks the bones that some pose turns. A missing bone no pose uses is left out of the
    // warning; SolveLimb and SolveLookAt report their own.
    std::vector<unsigned char> posed(c.bones().size(), 0);
    for (const Pose& p : c.poses())
        for (const Pose::Bone& b : p.bones) posed[static_cast<std::size_t>(b.bone)] = 1;
    std::string missing;
    // bones_ and rest_ keep the controller's bone indices, with a null entry for a missing bone.
    for (std::size_t i = 0; i < c.bones().size(); ++i) {
        Transform* bone = FindDescendant(transform(), c.bones()[i]);
        bones_.emplace_back(bone);
        rest_.push_back(bone ? bone->localRotation() : Quaternion::identity());
        if (!bone && posed[i]) missing += (missing.empty() ? "" : ", ") + c.bones()[i];
    }
    if (!missing.empty())
        Log::Warning("Animator on \"" + name() + "\": no bone named " + missing +
                     " under it; poses leave those bones out");
    // The object's forward direction in the head's own axes. Turning it by the head's later
    // rotation tells where the face points, however the bone's axes lie.
    headFacingLocal_ = Vector3::forward();
    if (Transform* head = Bone(c.lookAt().head))
        headFacingLocal_ = Quaternion::Inverse(head->rotation()) * transform().forward();
}

// Finds bones the controller lists and no others. Before binding it searches the hierarchy,
// afterwards it uses the bones already found.
Transform* Animator::GetBone(std::string_view boneName) const {
    if (!controller_) return nullptr;
    const int index = controller_->FindBone(boneName);
    if (index < 0) return nullptr;
    if (bound_) return Bone(index);
    return FindDescendant(transform(), boneName);
}

// The range check also covers -1 for a bone that is not set, and the empty list before binding.
Transform* Animator::Bone(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= bones_.size()) return nullptr;
    return bones_[static_cast<std::size_t>(index)].get();
}

void Animator::OnEnable() {
    world().System<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// Const, so that reading a parameter can warn as well.
bool Animator::FirstWarning(std::string_view kind, std::string_view subject) const {
    for (const std::string& w : warned_)
        if (w.size() == kind.size() + subject.size() && w.starts_with(kind) && w.ends_with(subject))
            return false;
    warned_.push_back(std::string(kind) + std::string(subject));
    return true;
}

// ---------------------------------------------------------------- parameters and layers

void Animator::SetFloat(std::string_view parameter, float value) {
    // Without a controller the name counts as unknown. SetFloat and GetFloat share the warning
    // kind, so a bad name is logged once between them.
    const int index = controller_ ? controller_->FindParameter(parameter) : -1;
    if (index < 0) {
        if (FirstWarning("parameter:", parameter))
            Log::Warning("Animator on \"" + name() + "\": no float parameter \"" + std::string(parameter) +
                         "\"; the value is ignored");
        return;
    }
    SetFloat(index, value);
}

float Animator::GetFloat(std::string_view parameter) const {
    const int index = controller_ ? controller_->FindParameter(parameter) : -1;
    if (index < 0) {
        if (FirstWarning("parameter:", parameter))
            Log::Warning("Animator on \"" + name() + "\": no float parameter \"" + std::string(parameter) +
                         "\"; it reads 0");
        return 0.0f;
    }
    return GetFloat(index);
}

// An index out of range is ignored without a warning. Passing that check also means there is a
// controller, since parameters_ is empty without one.
void Animator::SetFloat(int parameter, float value) {
    if (parameter < 0 || static_cast<std::size_t>(parameter) >= parameters_.size()) return;
    if (!std::isfinite(value)) {
        if (FirstWarning("nan:", controller_->parameters()[static_cast<std::size_t>(parameter)].name))
            Log::Warning("Animator on \"" + name() + "\": parameter \"" +
                         controller_->parameters()[static_cast<std::size_t>(parameter)].name +
                         "\" was given a value that is not a number; it keeps its last value");
        return;
    }
    parameters_[static_cast<std::size_t>(parameter)] = value;
}

float Animator::GetFloat(int parameter) const {
    if (parameter < 0 || static_cast<std::size_t>(parameter) >= parameters_.size()) return 0.0f;
    return parameters_[static_cast<std::size_t>(parameter)];
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        // The empty subject means one warning covers every bad layer number.
        if (FirstWarning("layer:", ""))
            Log::Warning("Animator on \"" + name() + "\": no layer " + std::to_string(layer) + " (it has " +
                         std::to_string(layerCount()) + "); the weight is ignored");
        return;
    }
    // Layer 0 stays at 1, as SetController left it.
    if (layer == 0 || !std::isfinite(weight)) return;
    layerWeights_[static_cast<std::size_t>(layer)] = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0.0f;
    return layerWeights_[static_cast<std::size_t>(layer)];
}

// Scales the clock that the motions read, not the layer weights. 0 freezes that clock and a
// negative speed runs it backwards.
void Animator::SetSpeed(float speed) {
    if (std::isfinite(speed)) speed_ = speed;
}

// ---------------------------------------------------------------- IK goals

IKGoal& Animator::hint_(AvatarIKHint h) {
    // Hints come in the goals' order: knees for feet, elbows for hands.
    return goals_[static_cast<int>(h)];
}

// The position is kept between frames, but CallIKHooks clears the weights before the hooks run, so
// a goal needs its weight set again in OnAnimatorIK each frame.
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (!Finite(position)) {
        if (FirstWarning("goal:", GoalName(static_cast<int>(goal))))
            Log::Warning("Animator on \"" + name() + "\": the " + GoalName(static_cast<int>(goal)) +
                         " goal was given a position that is not a number; it is ignored");
        return;
    }
    goal_(goal).position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w))
        return;
    goal_(goal).rotation = rotation.sanitized();
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goal_(goal).positionWeight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goal_(goal).rotationWeight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}

// Stored in the slot of the matching limb's goal, and used when that goal has a position weight.
void Animator::SetIKHintPosition(AvatarIKHint hint, Vector3 position) {
    if (Finite(position)) hint_(hint).hintPosition = position;
}

void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    hint_(hint).hintWeight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}

void Animator::SetLookAtPosition(Vector3 position) {
    if (!Finite(position)) {
        if (FirstWarning("lookat:", ""))
            Log::Warning("Animator on \"" + name() +
                         "\": the look-at position is not a number; it is ignored");
        return;
    }
    lookAt_.position = position;
}

void Animator::SetLookAtWeight(float weight) {
    lookAt_.weight = std::isfinite(weight) ? Mathf::Clamp01(weight) : 0.0f;
}

// ---------------------------------------------------------------- the frame

void Animator::Tick(float deltaTime) {
    if (!controller_) return;
    // Done here rather than in SetController, so bones added in between are still found.
    if (!bound_) Rebind();
    // Held here: a hook may give this animator another controller, which frees this one.
    const std::shared_ptr<const AnimatorController> held = controller_;
    WeighPoses(deltaTime);
    // The last blend can stand if it was written, the weights are equal and nothing else has
    // touched the bones since. Otherwise BlendPoses writes the bones afresh, which also clears
    // last frame's IK.
    const bool posesAsBefore = posed_ && frameWeights_ == lastFrameWeights_ && BonesAsLeft();
    if (!posesAsBefore) BlendPoses();
    // Runs even when the blend stands, because the hooks are what may change the goals.
    CallIKHooks(*held);
    // Both tests are needed: setting the same controller again leaves the pointer equal but clears
    // bound_, while a new controller followed by Rebind leaves bound_ set.
    if (!bound_ || controller_ != held) {  // the bones belong to the new controller from next frame
        posed_ = false;
        return;
    }
    bool goalsAsBefore = lookAt_ == lastLookAt_;
    for (int g = 0; g < kAvatarIKGoalCount; ++g) goalsAsBefore = goalsAsBefore && goals_[g] == lastGoals_[g];
    // The bones already hold the right final pose, so no transform is written.
    if (posesAsBefore && goalsAsBefore) return;
    // The bones hold last frame's final pose: start again from the blend.
    if (posesAsBefore) WriteBlendedPose();
    const AnimatorController& c = *held;
    for (int g = 0; g < kAvatarIKGoalCount; ++g)
        SolveLimb(g, c.limb(static_cast<AvatarIKGoal>(g)), goals_[g]);
    SolveLookAt();
    // Swapping saves a copy; WeighPoses refills the whole buffer next frame.
    std::swap(lastFrameWeights_, frameWeights_);
    for (int g = 0; g < kAvatarIKGoalCount; ++g) lastGoals_[g] = goals_[g];
    lastLookAt_ = lookAt_;
    // Has to come after the last write, or the next frame would take this Tick's own changes for
    // someone else's.
    RememberBones();
}

// Lays out one row per layer: the layer's weight, then one weight per pose. With 3 poses a row has
// 4 floats, so layer 1 has its weight at index 4 and its poses at 5 to 7.
void Animator::WeighPoses(float deltaTime) {
    const AnimatorController& c = *controller_;
    // Summed as a double, so small frame steps still count after a long run.
    if (std::isfinite(deltaTime)) time_ += static_cast<double>(deltaTime) * speed_;
    const std::vector<AnimatorLayer>& layers = c.layers();
    const std::size_t poses = c.poses().size();
    frameWeights_.resize(layers.size() * (poses + 1));
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        float* w = frameWeights_.data() + l * (poses + 1);
        w[0] = l == 0 ? 1.0f : layerWeights_[l];
        std::fill(w + 1, w + 1 + poses, 0.0f);
        // A layer without weight or motion keeps zeros for its poses, so parameters that feed it
        // do not force a new blend.
        if (w[0] <= 0.0f || layer.motion < 0) continue;
        c.AccumulatePoseWeights(layer.motion, 1.0f, parameters_.data(), time_, w + 1);
    }
}

// Starts from the rest pose and lays the layers over it in order, so a later layer covers earlier
// ones on the bones in its mask.
void Animator::BlendPoses() {
    const AnimatorController& c = *controller_;
    const std::size_t boneCount = rest_.size();
    for (std::size_t b = 0; b < boneCount; ++b) result_[b] = rest_[b];

    const std::vector<AnimatorLayer>& layers = c.layers();
    const std::size_t poses = c.poses().size();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const AnimatorLayer& layer = layers[l];
        const float* weights = frameWeights_.data() + l * (poses + 1);
        const float layerWeight = weights[0];
        if (layerWeight <= 0.0f || layer.motion < 0) continue;
        std::copy(weights + 1, weights + 1 + poses, poseWeights_.begin());
        float total = 0.0f;
        for (float w : poseWeights_) total += w;
        // With no pose weighing in, the layer leaves the result of those below it alone.
        if (total <= 0.0f) continue;
        std::fill(accum_.begin(), accum_.end(), 0.0f);
        std::fill(accumWeight_.begin(), accumWeight_.end(), 0.0f);
        for (std::size_t p = 0; p < poseWeights_.size(); ++p) {
            const float w = poseWeights_[p];
            if (w <= 0.0f) continue;
            for (const Pose::Bone& pb : c.poses()[p].bones) {
                const std::size_t b = static_cast<std::size_t>(pb.bone);
                Quaternion q = pb.rotation;
                // Same hemisphere as the rest pose, so opposite signs of one rotation do not cancel.
                const float s = Quaternion::Dot(q, rest_[b]) < 0.0f ? -w : w;
                accum_[b * 4 + 0] += q.x * s;
                accum_[b * 4 + 1] += q.y * s;
                accum_[b * 4 + 2] += q.z * s;
                accum_[b * 4 + 3] += q.w * s;
                // Counts the plain weight even where the rotation was negated, since it measures
                // how much of the total has covered this bone.
                accumWeight_[b] += w;
            }
        }
        // Bones beyond the end of the mask count as masked out.
        for (std::size_t b = 0; b < boneCount && b < layer.mask.size(); ++b) {
            if (!layer.mask[b]) continue;
            // Poses that leave this bone out hold it at rest.
            const float restWeight = total - accumWeight_[b];
            const Quaternion r = rest_[b];
            // If poses weigh 0.6 and 0.4 and only the first has this bone, the rest rotation fills
            // in the 0.4. Normalizing makes the sum a rotation again and cancels a total other
            // than 1.
            const Quaternion blended = Quaternion::Normalize(
                {accum_[b * 4 + 0] + r.x * restWeight, accum_[b * 4 + 1] + r.y * restWeight,
                 accum_[b * 4 + 2] + r.z * restWeight, accum_[b * 4 + 3] + r.w * restWeight});
            // At weight 0.25 the bone goes a quarter of the way from the layers below towards this
            // one; at 1 it takes this layer's rotation.
            result_[b] = layerWeight >= 1.0f ? blended : Quaternion::Slerp(result_[b], blended, layerWeight);
        }
    }
    WriteBlendedPose();
}

// Works from result_, which outlives the frame, so Tick can restore the blend under new goals
// without mixing the poses again.
void Animator::WriteBlendedPose() {
    for (std::size_t b = 0; b < rest_.size(); ++b)
        if (Transform* bone = bones_[b].get()) bone->SetLocalRotation(result_[b]);
}

// Compares version numbers instead of rotations. Before the first RememberBones the sizes differ
// for a skeleton with bones, so the answer is false.
bool Animator::BonesAsLeft() const {
    if (boneVersions_.size() != bones_.size()) return false;
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        const Transform* bone = bones_[b].get();
        if ((bone ? bone->version() : 0u) != boneVersions_[b]) return false;
    }
    return true;
}

void Animator::RememberBones() {
    boneVersions_.resize(bones_.size());
    for (std::size_t b = 0; b < bones_.size(); ++b) {
        const Transform* bone = bones_[b].get();
        boneVersions_[b] = bone ? bone->version() : 0u;
    }
    posed_ = true;
}

void Animator::CallIKHooks(const AnimatorController& controller) {
    // Goals have to be asked for anew each frame: a behaviour that stops setting weights lets its
    // limb go back to the blend. Positions and rotations stay stored.
    for (IKGoal& g : goals_) {
        g.positionWeight = 0.0f;
        g.rotationWeight = 0.0f;
        g.hintWeight = 0.0f;
    }
    lookAt_.weight = 0.0f;
    const std::vector<AnimatorLayer>& layers = controller.layers();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // With two IK layers, each behaviour is called twice a frame, with a different layer
        // number.
        if (!layers[l].ikPass) continue;
        const int layer = static_cast<int>(l);
        // By index: a hook may add components to this object.
        const auto& components = gameObject().components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
            // Tested just before each call, as an earlier hook may have disabled or destroyed this
            // behaviour.
            if (!behaviour || !behaviour->started() || behaviour->destroyPending() ||
                !behaviour->isActiveAndEnabled())
                continue;
            world().Guard(*behaviour, "OnAnimatorIK", [&] { behaviour->OnAnimatorIK(layer); });
        }
    }
}

void Animator::SolveLimb(int goalIndex, const LimbChain& chain, const IKGoal& goal) {
    if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) return;
    Transform* upper = Bone(chain.upper);
    Transform* middle = Bone(chain.middle);
    Transform* end = Bone(chain.end);
    if (!upper || !middle || !end) {
        if (FirstWarning("limb:", GoalName(goalIndex)))
            Log::Warning("Animator on \"" + name() + "\": the " + GoalName(goalIndex) +
                         " goal needs three bones in a chain and some are missing; the goal is ignored");
        return;
    }
    if (goal.positionWeight > 0.0f) {
        // Read from the bones as they stand now, so the solve starts from the blended pose.
        const TwoBoneChain now{upper->position(), middle->position(), end->position()};
        // The weight moves the target, not the solved joints: at 0.5 the limb aims halfway between
        // its present end and the goal. A hint weight of 0 gives the middle joint's present place
        // as the hint.
        const Vector3 target = Vector3::LerpUnclamped(now.end, goal.position, goal.positionWeight);
        const Vector3 hint = Vector3::LerpUnclamped(now.middle, goal.hintPosition, goal.hintWeight);
        const TwoBoneTurns turns = SolveTwoBoneIK(now, target, hint);
        // The turns are in world space, so they multiply from the left. The middle bone's rotation
        // is read after the upper bone has turned, since a bone below it is carried along.
        upper->SetRotation(turns.root * upper->rotation());
        middle->SetRotation(turns.middle * middle->rotation());
    }
    // Comes after the position solve, because turning the upper bones would carry the end bone out
    // of a rotation set earlier.
    if (goal.rotationWeight > 0.0f)
        end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::SolveLookAt() {
    if (lookAt_.weight <= 0.0f) return;
    const LookAtSettings& settings = controller_->lookAt();
    Transform* head = Bone(settings.head);
    if (!head) {
        if (FirstWarning("lookat-head:", ""))
            Log::Warning("Animator on \"" + name() +
                         "\": look-at needs a head bone and there is none; it is ignored");
        return;
    }
    // Taken before the neck turns, because a head below the neck moves with it.
    const Quaternion headWorld = head->rotation();
    const Quaternion turn =
        ks::SolveLookAt(head->position(), headWorld * headFacingLocal_, transform().up(), lookAt_.position,
                        lookAt_.weight, {settings.maxYaw, settings.maxPitch});
    // The neck takes a share of the turn, while the head is set from its rotation before the neck
    // moved. With a 40 degree turn and a share of 0.5, the neck turns 20 and the head ends up 40
    // from where it was, not 60.
    if (Transform* neck = Bone(settings.neck); neck && settings.neckShare > 0.0f)
        neck->SetRotation(Quaternion::Slerp(Quaternion::identity(), turn, settings.neckShare) *
                          neck->rotation());
    head->SetRotation(turn * headWorld);
}

}  // namespace ks
