/*
 * Rebuilds the node list from scratch by a depth-first walk, each child ahead of its own children,
 * the root left out.
 */
#include "rider/cameras/path_b.h"

namespace kickstand {

namespace {
void Gather(const ks::Transform& parent, std::vector<ks::Handle<ks::Transform>>& out) {
    for (ks::Transform* child : parent.children()) {
        out.emplace_back(child);
        Gather(*child, out);
    }
}
}  // namespace

void PathB::OnDrawGizmosSelected() {
    nodes.clear();
    Gather(transform(), nodes);
}

}  // namespace kickstand
