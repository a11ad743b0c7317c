/*
 * Registers the box's edge lengths as a data field, beside those inherited from Collider.
 */
#include "platform/physics/BoxCollider.h"

namespace pr {

PR_COMPONENT(BoxCollider) {
    t.inherits<Collider>();
    t.field("size", &BoxCollider::size);
}

} // namespace pr
