#pragma once
// Which pixel format colour grading builds its two lookup textures in (the curve texture and
// the grading lookup render target). Half floats grade more smoothly, but only high-end
// devices get them: several Mali drivers and OpenGL ES 2.0 devices render them wrongly.
#include <string>

namespace posteffects {

enum class GraphicsApi { OpenGLES2, OpenGLES3, OpenGLCore, Vulkan };
enum class TextureFormat { RGBA32, RGBAHalf };  // 8 bits per channel, or half floats

// What the front-end learns from its graphics context.
struct GraphicsDevice {
    std::string name;  // the renderer string, "Mali-G76", "llvmpipe (LLVM 15.0.6, 256 bits)"
    GraphicsApi api = GraphicsApi::OpenGLCore;
    bool halfFloatTextures = false;       // half-float RGBA can be sampled
    bool halfFloatRenderTargets = false;  // and rendered into
};

// deviceBand is the stored device band: 0 low-end, 1 middle, 2 high-end.
TextureFormat LookupTextureFormat(int deviceBand, const GraphicsDevice& device);

// The graphics device of this run: the front-end tells it once its context is up; before
// that (headless runs) it is an unknown OpenGL device without half floats.
void SetGraphicsDevice(GraphicsDevice device);
const GraphicsDevice& CurrentGraphicsDevice();

// The device band the menu stored from the device score ("qlty"; 0 when not yet decided).
int StoredDeviceBand();

}  // namespace posteffects
