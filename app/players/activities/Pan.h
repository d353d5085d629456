#pragma once
// One-finger panning of the colouring page, kept within bounds so that the page always covers its
// frame: at scale 1 it cannot move, at scale s it may move half of (s - 1) page sizes either way.
#include "platform/core/Math.h"
#include "platform/core/Types.h"

namespace Velmoro::Engine::Contents::Activities::Coloring {

class Pan : public platform::Component {
public:
    float Speed = 1;
    bool IsDragging = false;

    void BeginDrag();
    void Drag();
    void EndDrag();
    void ValidatePosition();

    static void Describe(platform::TypeBuilder<Pan>& t) {
        t.Field("Speed", &Pan::Speed)
            .Method("BeginDrag", &Pan::BeginDrag)
            .Method("Drag", &Pan::Drag)
            .Method("EndDrag", &Pan::EndDrag)
            .Method("ValidatePosition", &Pan::ValidatePosition);
    }

private:
    platform::Vector3 startDragPosition;
};

} // namespace Velmoro::Engine::Contents::Activities::Coloring
