#pragma once
// The radio look of a group of filter buttons: the one selected last is remembered by its object
// name for the whole run, so the next visit to a scene selects it again (and runs its filter).
#include "platform/core/Types.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

#include <memory>
#include <string>
#include <vector>

class SelectionFilter;

class FilterMenu : public platform::Component {
public:
    static inline std::string name;

    platform::Handle<SelectionFilter> DefaultFilter;
    std::vector<platform::Handle<SelectionFilter>> filters;

    void SetSelected(SelectionFilter& button);
    void DeselectAll();

    void Awake() override;
    void Start() override;
    static void Describe(platform::TypeBuilder<FilterMenu>& t);
};

class SelectionFilter : public platform::Component {
public:
    std::shared_ptr<platform::Sprite> OnSprite;
    std::shared_ptr<platform::Sprite> OffSprite;
    platform::Color OnTextColor{241 / 255.0f, 84 / 255.0f, 63 / 255.0f, 1};
    platform::Color OffTextColor{208 / 255.0f, 210 / 255.0f, 211 / 255.0f, 1};
    bool UseGrayScale = false;

    void On();
    void Off();
    void Set(bool isOn) { isOn ? On() : Off(); }
    bool IsOn() const { return isOn_; }

    // A grey copy of a sprite's picture, same rectangle, pivot at the centre.
    static std::shared_ptr<platform::Sprite> GrayScale(const platform::Sprite& sprite);

    void Awake() override;
    static void Describe(platform::TypeBuilder<SelectionFilter>& t);

private:
    platform::ui::Image* Icon();
    platform::ui::Label* Title();
    std::shared_ptr<platform::Sprite> gray_;
    platform::Handle<platform::ui::Image> icon_;
    platform::Handle<platform::ui::Label> title_;
    bool looked_ = false;
    bool isOn_ = false;
};

// A marker with no behaviour.
class Tag_FilterNull : public platform::Component {
public:
    static inline platform::Handle<platform::Object> Object;
};
