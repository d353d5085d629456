#pragma once
// The picture behind the drawing: none, then the app's pictures "Paints/01" to "Paints/NN"
// (NN = MaxNumber), stepped through forwards and backwards in a cycle.
#include "platform/core/Types.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace Velmoro::Engine::Contents::Activities::Drawing {

class Drawing_Background : public platform::Component {
public:
    int MaxNumber = 11;

    void Start() override;
    void Next();
    void Previous();
    void LoadIndex(int i);
    int CurrentIndex() const { return currentIndex; }
    // The resource path of picture i: "Paints/" and i in two digits.
    static std::string PicturePath(int i);

    static void Describe(platform::TypeBuilder<Drawing_Background>& t) {
        t.Field("MaxNumber", &Drawing_Background::MaxNumber)
            .Method("Next", &Drawing_Background::Next)
            .Method("Previous", &Drawing_Background::Previous)
            .Method("LoadIndex", &Drawing_Background::LoadIndex);
    }

private:
    platform::ui::Image* Picture();
    platform::Handle<platform::ui::Image> image;
    int currentIndex = 0;
};

} // namespace Velmoro::Engine::Contents::Activities::Drawing
