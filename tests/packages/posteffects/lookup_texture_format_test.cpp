// Colour grading's lookup textures: half floats only for high-end devices that handle them.
#include "engine/settings/settings.h"
#include "packages/posteffects/lookup_texture_format.h"
#include "tests/support/fixture.h"

using namespace posteffects;

namespace {
// The engine fixture is needed for the settings that the second test reads and writes.
class LookupFormat : public testing_support::EngineTest {};
}  // namespace

// Half floats need band 2, support for them both as textures and as render targets, and a device
// name outside the refused families. The rows with Bytes break these conditions; the two Mali rows
// differ in letter case, so the name check must ignore it.
TEST_F(LookupFormat, FollowsBandFormatSupportDeviceNameAndApi) {
    struct Case {
        int band;
        bool textures, renderTargets;
        const char* name;
        GraphicsApi api;
        TextureFormat expected;
    };
    const auto Half = TextureFormat::RGBAHalf, Bytes = TextureFormat::RGBA32;
    const Case cases[] = {
        {2, true, true, "Adreno (TM) 640", GraphicsApi::OpenGLES3, Half},
        {2, true, true, "llvmpipe (LLVM 15.0.6, 256 bits)", GraphicsApi::OpenGLCore, Half},
        {2, true, true, "Adreno (TM) 640", GraphicsApi::Vulkan, Half},
        {1, true, true, "Adreno (TM) 640", GraphicsApi::OpenGLES3, Bytes},
        {0, true, true, "Adreno (TM) 640", GraphicsApi::OpenGLES3, Bytes},
        {2, false, true, "Adreno (TM) 640", GraphicsApi::OpenGLES3, Bytes},
        {2, true, false, "Adreno (TM) 640", GraphicsApi::OpenGLES3, Bytes},
        {2, true, true, "Mali-G76", GraphicsApi::OpenGLES3, Bytes},
        {2, true, true, "ARM MALI-T880", GraphicsApi::Vulkan, Bytes},
        {2, true, true, "PowerVR Rogue GE8320", GraphicsApi::OpenGLES2, Bytes},
    };
    for (const Case& c : cases) {
        GraphicsDevice device{c.name, c.api, c.textures, c.renderTargets};
        // The whole row is printed because several rows share a device name and would look alike
        // in a failure.
        EXPECT_EQ(LookupTextureFormat(c.band, device), c.expected)
            << c.band << " " << c.name << " " << static_cast<int>(c.api) << " " << c.textures << c.renderTargets;
    }
}

TEST_F(LookupFormat, TheBandIsTheOneTheMenuStored) {
    // With nothing stored the band is 0, which by the table above means plain bytes.
    EXPECT_EQ(StoredDeviceBand(), 0);
    engine::Settings::SetInt("qlty", 2);
    EXPECT_EQ(StoredDeviceBand(), 2);
}
