/*
 * Makes the interface toolkit known to the rest of the program through one explicit call. That
 * call hands over three kinds of thing: types under their names to the type registry, a factory
 * for the interface system to Runtime, and a drawing callback to RenderSystem. No canvas is laid
 * out or drawn here; the factory and the callback are only stored for others to run. The system
 * and the callback share no instance, since both find their canvases through Canvas itself.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Runtime.h"
#include "platform/core/Types.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Draggable.h"
#include "platform/ui/DrawingCanvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ParticleGraphic.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/Widgets.h"

#include <memory>

namespace platform::ui {

// The name strings are literals kept apart from the template arguments, and here each one spells
// the qualified C++ name of its type. The compiler does not compare the two, so a class that is
// renamed or added needs its string written with the same care. Selectable is listed as well as
// the widgets whose Describe functions inherit its fields.
void RegisterTypes(platform::TypeRegistry& registry) {
    registry.Register<platform::ui::Canvas>("platform::ui::Canvas");
    registry.Register<platform::ui::CanvasScaler>("platform::ui::CanvasScaler");
    registry.Register<platform::ui::CanvasGroup>("platform::ui::CanvasGroup");
    registry.Register<platform::ui::EventSystem>("platform::ui::EventSystem");
    registry.Register<platform::ui::EventTrigger>("platform::ui::EventTrigger");
    registry.Register<platform::ui::Graphic>("platform::ui::Graphic");
    registry.Register<platform::ui::Image>("platform::ui::Image");
    registry.Register<platform::ui::RawImage>("platform::ui::RawImage");
    registry.Register<platform::ui::Mask>("platform::ui::Mask");
    registry.Register<platform::ui::RectMask2D>("platform::ui::RectMask2D");
    registry.Register<platform::ui::Label>("platform::ui::Label");
    registry.Register<platform::ui::RichLabel>("platform::ui::RichLabel");
    registry.Register<platform::ui::ScreenText>("platform::ui::ScreenText");
    registry.Register<platform::ui::RectOffset>("platform::ui::RectOffset");
    registry.Register<platform::ui::LayoutElement>("platform::ui::LayoutElement");
    registry.Register<platform::ui::LayoutGroup>("platform::ui::LayoutGroup");
    registry.Register<platform::ui::HorizontalOrVerticalLayoutGroup>("platform::ui::HorizontalOrVerticalLayoutGroup");
    registry.Register<platform::ui::HorizontalLayoutGroup>("platform::ui::HorizontalLayoutGroup");
    registry.Register<platform::ui::VerticalLayoutGroup>("platform::ui::VerticalLayoutGroup");
    registry.Register<platform::ui::GridLayoutGroup>("platform::ui::GridLayoutGroup");
    registry.Register<platform::ui::ContentSizeFitter>("platform::ui::ContentSizeFitter");
    registry.Register<platform::ui::RecyclingListView>("platform::ui::RecyclingListView");
    registry.Register<platform::ui::ScrollRect>("platform::ui::ScrollRect");
    registry.Register<platform::ui::ScrollSnap>("platform::ui::ScrollSnap");
    registry.Register<platform::ui::Selectable>("platform::ui::Selectable");
    registry.Register<platform::ui::Button>("platform::ui::Button");
    registry.Register<platform::ui::ToggleGroup>("platform::ui::ToggleGroup");
    registry.Register<platform::ui::Toggle>("platform::ui::Toggle");
    registry.Register<platform::ui::Slider>("platform::ui::Slider");
    registry.Register<platform::ui::InputField>("platform::ui::InputField");
    registry.Register<platform::ui::Draggable>("platform::ui::Draggable");
    registry.Register<platform::ui::DropTarget>("platform::ui::DropTarget");
    registry.Register<platform::ui::ParticleGraphic>("platform::ui::ParticleGraphic");
    registry.Register<platform::ui::DrawingBrush>("platform::ui::DrawingBrush");
    registry.Register<platform::ui::DrawingLineConfig>("platform::ui::DrawingLineConfig");
    registry.Register<platform::ui::DrawingCanvas>("platform::ui::DrawingCanvas");
    // Hands over a factory, not a system. The UISystem constructor resets the event system and
    // installs the object locator in Input, so those effects wait until the factory is run. The
    // caller of the factory owns the result through the unique_ptr.
    Runtime::RegisterSystem(SystemOrder::Interface,
                            [](Runtime& runtime) { return std::make_unique<UISystem>(runtime); });
    // DrawCanvases is static, so it can be registered before a UISystem exists. It collects the
    // enabled canvases afresh on each call.
    RenderSystem::RegisterOverlay(0, UISystem::DrawCanvases);
}

} // namespace platform::ui
