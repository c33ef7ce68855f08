#pragma once
// Ground detail: a ground piece (layer 10) carries its detailed materials in SplatChange;
// the truck's CheckSplat volume puts them on while the piece is near and plain grass back
// when the truck has left it behind, so only the ground around the truck pays for detail.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace game {

class SplatChange : public engine::Component {
public:
    std::vector<engine::Handle<engine::Material>> materials;

    void Fields(engine::FieldVisitor& v) override;
};

class CheckSplat : public engine::Component {
public:
    static constexpr int GroundLayer = 10;
    engine::Handle<engine::Material> grass;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
