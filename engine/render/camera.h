#pragma once
// A camera: what the front-end draws the scene from, to the screen or into a render
// texture. Cameras that refresh at their own pace (mirrors, the navigation screen) are
// disabled and ask for single pictures with Render().
#include <string>

#include "engine/core/component.h"
#include "engine/math/matrix.h"
#include "engine/render/ray.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    int cullingMask = -1;  // layers drawn, one bit per layer (content: a list of layer names)
    float depth = 0;       // cameras draw in increasing depth
    Handle<RenderTexture> targetTexture;

    // The enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();

    // Asks for one picture at the next drawing, also while the camera is disabled.
    void Render() { ++renderRequests_; }
    int renderRequests() const { return renderRequests_; }
    // The front-end takes the requests when it draws: the number asked for since last time.
    int takeRenderRequests();

    // Draws objects whose shader has the tag's value in replacement's place ("RenderType").
    void SetReplacementShader(Shader* replacement, const std::string& tag);
    void ResetReplacementShader();
    Shader* replacementShader() const { return replacementShader_.get(); }
    const std::string& replacementTag() const { return replacementTag_; }

    // Around drawing this camera the front-end calls these: they run the registered
    // methods "OnPreRender" and "OnPostRender" of the components on the camera's object.
    void SendPreRender() const;
    void SendPostRender() const;

    // The picture's size: the target texture's, else the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Screen pixels from the bottom left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    void Fields(FieldVisitor& v) override;

private:
    int renderRequests_ = 0;
    Handle<Shader> replacementShader_;
    std::string replacementTag_;
};

}  // namespace engine
