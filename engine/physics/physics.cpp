/*
 * Gives game code a static entry to physics: queries and gravity go straight to PhysicsWorld,
 * while the table of layer pairs that ignore each other is kept here. That table is static, so it
 * does not belong to a particular world and can be filled before one exists.
 */
#include "engine/physics/physics.h"

#include <array>

#include "engine/physics/physics_world.h"

namespace engine {

namespace {
// Row i holds a bit for every layer that layer i ignores; kept symmetric.
std::array<std::uint32_t, 32>& ignored() {
    // Built on first use, so it is ready even for calls made during static initialization. All
    // zeros means no pair is ignored.
    static std::array<std::uint32_t, 32> rows{};
    return rows;
}
bool validLayer(int l) { return l >= 0 && l < 32; }
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, std::uint32_t mask) {
    return PhysicsWorld::get().raycast(origin, direction, &hit, maxDistance, mask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t mask) {
    // The null hit pointer marks a caller who wants only a yes or no.
    return PhysicsWorld::get().raycast(origin, direction, nullptr, maxDistance, mask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, std::uint32_t mask) {
    return PhysicsWorld::get().overlapSphere(center, radius, mask);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Shifting a 32-bit value by a layer outside 0..31 would be undefined, so such calls do
    // nothing.
    if (!validLayer(a) || !validLayer(b)) return;
    auto& rows = ignored();
    auto set = [&](int row, int col) {
        // For layers 3 and 5, the two calls below set bit 5 in row 3 and bit 3 in row 5.
        if (ignore) rows[static_cast<std::size_t>(row)] |= 1u << col;
        else rows[static_cast<std::size_t>(row)] &= ~(1u << col);
    };
    set(a, b);
    set(b, a);
    // Comes after both rows are updated, so the world refilters against the finished table. With
    // no runtime or world, only the table changes.
    if (Runtime* rt = Runtime::current())
        if (auto* world = rt->subsystem<PhysicsWorld>()) world->refilter();
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (!validLayer(a) || !validLayer(b)) return false;
    return (ignored()[static_cast<std::size_t>(a)] >> b) & 1u;
}

Vector3 Physics::gravity() { return PhysicsWorld::get().gravity(); }
void Physics::setGravity(Vector3 g) { PhysicsWorld::get().setGravity(g); }

}  // namespace engine
