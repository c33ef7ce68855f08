#pragma once
// The customisation page of the garage ("UI/SettingsPanel/Garage/TruckDetail"): the driven
// truck shown on its own stage ("Assets/TruckDetail", turned by the stage camera), three
// decoration slots (Top on the cab roof, Middle and Bottom on the chassis) with numbered
// options, cab and body paint, the running total and Apply, which charges it, stores the
// choices and dresses the driven truck. Choices not applied wait for the next visit of the
// same truck.
#include <string>

#include "engine/core/component.h"

namespace game {

class TruckDetail : public engine::Component {
public:
    static constexpr float PaintFee = 500;  // per part, cab and body

    engine::Handle<engine::GameObject> truck;  // the preview model
    std::string truckName;
    float total = 0;
    float refIntencity = 1;
    std::string selectedHeadColor, selectedBottomColor;  // "" = unchanged
    bool bottomPriceAdded = false, topPriceAdded = false;
    int selectedMiddle = 0, selectedBottom = 0, selectedTop = 0;
    float TopPrice = 0, MiddlePrice = 0, BottomPrice = 0;

    void SetTruck();
    void InstiateTop(int item);
    void InstiateMiddle(int item);
    void InstiateBottom(int item);
    void RemoveSelection(const std::string& type);
    void ChangeHeadColor(const std::string& color);
    void ChangeColor(const std::string& color);
    void ApplyChanges();
    void SetPrice();
    void InstiateItem(int item, const std::string& type);

    void Fields(engine::FieldVisitor& v) override;
    void OnDisable() override;

private:
    void choose(int item, const std::string& slot);
    void paint(const char* part, const std::string& color);
    int& selection(const std::string& slot);
    float& pending(const std::string& slot);
    void clearMarks(const std::string& slot);
    engine::GameObject* stage() const;
    bool opened_ = false;
};

}  // namespace game
