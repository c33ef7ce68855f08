#pragma once
// A material: a shader by name with its properties (colours, floats, textures by property
// name such as "_Color", "_MainTex", "_DetailAlbedoMap") and shader keywords.
//
// Content:
//   {"Material": {"shader": "Standard",
//    "colors": [{"name": "_Color", "value": [1, 1, 1, 1]}],
//    "floats": [{"name": "_Glossiness", "value": 0.5}],
//    "textures": [{"name": "_MainTex", "texture": "Truck/Colors/Red", "scale": [1, 1], "offset": [0, 0]}],
//    "keywords": ["_EMISSION"], "renderQueue": -1}}
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/vector.h"
#include "engine/render/shader.h"

namespace engine {

class Material : public Asset {
public:
    // A "Standard" material with a white "_Color".
    Material();
    explicit Material(Shader* shader);
    // A copy with its own properties, named "<name> (Instance)".
    Material(const Material& source);

    Shader* shader() const { return shader_.get(); }
    void setShader(Shader* s) { shader_ = s; }

    // A colour that was never set reads white, the shaders' usual default.
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, Color c);
    float GetFloat(const std::string& name) const;  // 0 when never set
    void SetFloat(const std::string& name, float f);
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(const std::string& name, int i) { SetFloat(name, static_cast<float>(i)); }
    Texture* GetTexture(const std::string& name) const;
    // Null empties the slot.
    void SetTexture(const std::string& name, Texture* t);
    bool HasProperty(const std::string& name) const;
    // How often a texture repeats across the surface's 0..1 texture coordinates, and where
    // it starts: a long road repeats its detail texture many times. 1, 1 and 0, 0 unless set.
    Vector2 GetTextureScale(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }
    Texture* mainTexture() const { return GetTexture("_MainTex"); }
    void setMainTexture(Texture* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void setMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void setMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }

    // The shader's queue unless set; -1 goes back to the shader's.
    int renderQueue() const;
    void setRenderQueue(int queue) { renderQueue_ = queue; }

    void Fields(FieldVisitor& v) override;

private:
    struct ColorProperty {
        std::string name;
        Color value;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };
    struct FloatProperty {
        std::string name;
        float value = 0;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };
    struct TextureProperty {
        std::string name;
        Handle<Texture> texture;
        Vector2 scale{1, 1};
        Vector2 offset{0, 0};
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("texture", texture);
            v("scale", scale);
            v("offset", offset);
        }
    };

    Handle<Shader> shader_;
    std::vector<ColorProperty> colors_;
    std::vector<FloatProperty> floats_;
    std::vector<TextureProperty> textures_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace engine
