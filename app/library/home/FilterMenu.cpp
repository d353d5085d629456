/*
 * Gives a group of filter buttons their on and off looks and restores the last choice when a scene
 * starts. A click on a SelectionFilter goes up to the FilterMenu above it, which switches off the
 * buttons it gathered in Awake, then records and switches on the clicked one. The recorded name is
 * static, so it outlives the menu and is shared by all menus. Start looks that name up, falls back
 * on DefaultFilter, and runs the chosen button's filter unless it is a category.
 */
#include "app/library/home/FilterMenu.h"

#include "app/library/home/FilterBy.h"
#include "platform/render/Texture.h"
#include "platform/ui/Widgets.h"

void FilterMenu::Describe(platform::TypeBuilder<FilterMenu>& t) {
    t.Field("DefaultFilter", &FilterMenu::DefaultFilter).Method("DeselectAll", &FilterMenu::DeselectAll);
}

void FilterMenu::Awake() {
    filters.clear();
    for (SelectionFilter* f : GetComponentsInChildren<SelectionFilter>(true)) filters.emplace_back(f);
}

void FilterMenu::SetSelected(SelectionFilter& button) {
    // Has to come before the name is stored, because DeselectAll clears it.
    DeselectAll();
    name = button.object().name();
    button.On();
}

void FilterMenu::DeselectAll() {
    for (auto& f : filters)
        if (SelectionFilter* s = f.Get()) s->Off();
    // With the name gone, the next menu to start falls back on the DefaultFilter of its own scene.
    name.clear();
    DefaultFilter.Reset();
}

void FilterMenu::Start() {
    // A child that has the name but no SelectionFilter does not end the search. When nothing
    // matches, DefaultFilter stays as the scene set it.
    if (!name.empty())
        for (platform::Object* child : object().Children())
            if (child->name() == name)
                if (auto* s = child->GetComponent<SelectionFilter>()) {
                    DefaultFilter.Reset(s);
                    break;
                }
    // Taken out of the handle now, since SetSelected resets DefaultFilter on its way.
    SelectionFilter* chosen = DefaultFilter.Get();
    if (!chosen) return;
    // A category button is only selected: the home list brings back its own category.
    if (auto* button = chosen->GetComponent<FilterBy>(); button && !dynamic_cast<FilterByCategory*>(button))
        button->Filter();
    // Done last, so the chosen button ends up selected whatever the listeners of its filter have
    // selected meanwhile.
    SetSelected(*chosen);
}

void SelectionFilter::Describe(platform::TypeBuilder<SelectionFilter>& t) {
    t.Field("OnSprite", &SelectionFilter::OnSprite)
        .Field("OffSprite", &SelectionFilter::OffSprite)
        .Field("OnTextColor", &SelectionFilter::OnTextColor)
        .Field("OffTextColor", &SelectionFilter::OffTextColor)
        .Field("UseGrayScale", &SelectionFilter::UseGrayScale)
        .Method("On", &SelectionFilter::On)
        .Method("Off", &SelectionFilter::Off)
        .Method("Set", &SelectionFilter::Set);
}

void SelectionFilter::Awake() {
    if (UseGrayScale && OnSprite) gray_ = GrayScale(*OnSprite);
    if (auto* button = GetComponent<platform::ui::Button>()) {
        platform::Handle<SelectionFilter> self(this);
        button->onClick.AddListener([self] {
            SelectionFilter* s = self.Get();
            if (!s) return;
            if (auto* menu = s->GetComponentInParent<FilterMenu>()) menu->SetSelected(*s);
        });
    }
}

std::shared_ptr<platform::Sprite> SelectionFilter::GrayScale(const platform::Sprite& sprite) {
    if (!sprite.texture()) return nullptr;
    platform::Image image = sprite.texture()->image();
    // The bound i + 3 skips an incomplete last pixel. Alpha is left alone. For example, red 200,
    // green 100 and blue 50 give 59.8 + 58.7 + 5.7 = 124.2, stored as 124 in all three channels.
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const float g = 0.299f * image.rgba[i] + 0.587f * image.rgba[i + 1] + 0.114f * image.rgba[i + 2];
        image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = static_cast<std::uint8_t>(std::min(255.0f, g));
    }
    return platform::Sprite::Create(std::make_shared<platform::Texture>(std::move(image)), sprite.rect(), {0.5f, 0.5f},
                                    sprite.pixelsPerUnit());
}

platform::ui::Image* SelectionFilter::Icon() {
    // The search runs once even if it finds nothing, so an icon or label added afterwards is not
    // picked up.
    if (!looked_) {
        looked_ = true;
        icon_.Reset(GetComponentInChildren<platform::ui::Image>(true));
        title_.Reset(GetComponentInChildren<platform::ui::Label>(true));
    }
    return icon_.Get();
}

platform::ui::Label* SelectionFilter::Title() {
    // Called for its side effect: the shared lookup fills title_ too.
    Icon();
    return title_.Get();
}

void SelectionFilter::On() {
    isOn_ = true;
    if (auto* icon = Icon(); icon && OnSprite) icon->sprite = OnSprite;
    if (auto* title = Title()) title->color = OnTextColor;
}

void SelectionFilter::Off() {
    isOn_ = false;
    if (auto* icon = Icon()) {
        // OffSprite wins over the grey copy; with neither, the icon keeps its present sprite and
        // only the text colour changes.
        if (OffSprite) icon->sprite = OffSprite;
        else if (UseGrayScale && gray_) icon->sprite = gray_;
    }
    if (auto* title = Title()) title->color = OffTextColor;
}
