// What each camera mode shows of the road ahead, on the game's own trucks with a trailer
// hitched: view rays are traced against the rig's own opaque meshes, front faces only, as
// the renderer draws them.
#include <limits>

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/renderer.h"
#include "packages/vehicle/camera_rig.h"
#include "tests/packages/vehicle/catalogue_rig.h"
#include "tests/support/fixture.h"

using namespace catalogue_rig;
using engine::Ray;
using vehicle::CameraRig;

namespace {

constexpr float none = std::numeric_limits<float>::infinity();

// Distance along the ray to the nearest drawn front face of the meshes under root.
float firstFace(const Ray& ray, const GameObject* root, int mask) {
    float nearest = none;
    for (auto* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->enabled() || !(mask & (1 << r->gameObject()->layer()))) continue;
        engine::Material* m = r->sharedMaterial();
        if (m && m->shader() && m->shader()->renderType() == "Transparent") continue;  // glass
        auto* filter = r->GetComponent<engine::MeshFilter>();
        const engine::Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
        if (!mesh) continue;
        const Transform* t = r->transform();
        std::vector<Vector3> world;
        for (const Vector3& v : mesh->vertices) world.push_back(t->TransformPoint(v));
        for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
            int i0 = mesh->triangles[i], i1 = mesh->triangles[i + 1], i2 = mesh->triangles[i + 2];
            Vector3 a = world[i0], e1 = world[i1] - a, e2 = world[i2] - a;
            Vector3 normal = Vector3::Cross(e1, e2);
            if (static_cast<std::size_t>(i0) < mesh->normals.size() &&
                Vector3::Dot(normal, t->TransformDirection(mesh->normals[i0])) < 0)
                normal = normal * -1.0f;
            if (Vector3::Dot(normal, ray.direction) >= 0) continue;  // seen from behind: culled
            // Möller–Trumbore.
            Vector3 p = Vector3::Cross(ray.direction, e2);
            float det = Vector3::Dot(e1, p);
            if (std::fabs(det) < 1e-9f) continue;
            Vector3 s = ray.origin - a;
            float u = Vector3::Dot(s, p) / det;
            if (u < 0 || u > 1) continue;
            Vector3 q = Vector3::Cross(s, e1);
            float v = Vector3::Dot(ray.direction, q) / det;
            if (v < 0 || u + v > 1) continue;
            float d = Vector3::Dot(e2, q) / det;
            if (d > 0 && d < nearest) nearest = d;
        }
    }
    return nearest;
}

class CameraView : public testing_support::EngineTest, public testing::WithParamInterface<std::string> {
protected:
    Track track{rt};
    Rig rig;
    engine::Camera* camera = nullptr;
    CameraRig* cameras = nullptr;

    void place(const std::string& truck) {
        rig = track.Spawn(truck, "CurtainSide");
        ASSERT_TRUE(rig);
        GameObject* main = GameObject::Create("Main Camera");
        main->setTag("MainCamera");
        camera = main->AddComponent<engine::Camera>();
        camera->nearClipPlane = 0.3f;  // as in the driving scene
        cameras = main->AddComponent<CameraRig>();
        cameras->target = rig.truck;
    }

    float blockedBy(const Ray& ray) const {
        float d = std::min(firstFace(ray, rig.truck, camera->cullingMask), firstFace(ray, rig.trailer, camera->cullingMask));
        return d > camera->nearClipPlane ? d : none;  // nearer than the clip plane is not drawn
    }
    // Share of the picture the rig's own body covers, over a grid of view rays.
    float coveredShare() const {
        int covered = 0, all = 0;
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 18; ++y, ++all) {
                Vector3 pixel{(x + 0.5f) / 32 * camera->pixelWidth(), (y + 0.5f) / 18 * camera->pixelHeight(), 0};
                if (blockedBy(camera->ScreenPointToRay(pixel)) < none) ++covered;
            }
        return static_cast<float>(covered) / static_cast<float>(all);
    }
    // Whether the road surface this far ahead of the truck is in the picture and in sight.
    bool seesRoadAhead(float metres) const {
        Vector3 forward = rig.truck->transform()->forward();
        forward.y = 0;
        Vector3 spot = rig.truck->transform()->position() + forward.normalized() * metres;
        spot.y = 0.05f;
        Vector3 screen = camera->WorldToScreenPoint(spot);
        if (screen.z <= camera->nearClipPlane || screen.x < 0 || screen.x > camera->pixelWidth() || screen.y < 0 ||
            screen.y > camera->pixelHeight())
            return false;
        Vector3 eye = camera->transform()->position();
        return blockedBy(Ray(eye, spot - eye)) > Vector3::Distance(eye, spot);
    }
};

}  // namespace

TEST_P(CameraView, EveryModeShowsTheRoadAheadOverTheCabAndTrailer) {
    struct Mode {
        int mode;
        const char* name;
        float covered;  // the most of the picture the rig may take up
        float nearest;  // metres ahead of the truck from where the road shows
    };
    // From behind, the cab hides the road just in front of it.
    const Mode modes[] = {{CameraRig::Attached, "cab", 0.3f, 15},
                          {CameraRig::Orbit, "chase", 0.35f, 40},
                          {CameraRig::LookAt, "look-at", 0.35f, 25}};
    place(GetParam());
    for (const Mode& m : modes) {
        SCOPED_TRACE(std::string(m.name) + " camera");
        cameras->SetMode(m.mode);
        track.seconds(1);
        Vector3 look = camera->transform()->forward();
        look.y = 0;
        EXPECT_GT(Vector3::Dot(look.normalized(), rig.truck->transform()->forward()), 0.95f)
            << "faces the way the truck goes";
        for (float metres : {m.nearest, 60.0f, 120.0f}) EXPECT_TRUE(seesRoadAhead(metres)) << metres << " m ahead";
        EXPECT_LT(coveredShare(), m.covered) << "the truck's own body fills the picture";
    }
}
INSTANTIATE_TEST_SUITE_P(EveryTruck, CameraView, testing::ValuesIn(models("Truck")));
