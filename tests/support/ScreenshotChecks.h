// What every screenshot test checks on a drawn frame: the sizes and languages a screen is looked at
// in, captions that draw ink with a glyph for every character (Arabic joined), and buttons large
// enough for a child's finger.
#pragma once

#include "platform/core/Image.h"
#include "platform/core/Math.h"

#include <functional>
#include <string>

namespace platform {
class Object;
namespace ui {
class Label;
}
} // namespace platform

namespace platform::testing {

struct Device {
    const char* name;
    int width, height;
};

// Runs body for a phone and a tablet, each in Arabic and in English, with the screen size set and a
// trace naming the round ("phone-Arabic"); body makes its own runtime and sets the language.
void ForEachDeviceAndLanguage(
    const std::function<void(const Device& device, const std::string& language, const std::string& name)>& body);

int InkPixels(const Image& image);
bool IsArabicLetter(char32_t c);
// The joining forms a shaped word is drawn with.
bool IsPresentationForm(char32_t c);

// The caption as drawn: it shows ink, the fonts have a glyph for each of its characters, Arabic is
// joined, and (when it follows the interface language, as localised captions do) it is in Arabic
// exactly when the screen is.
void CheckCaption(const ui::Label& label, bool arabic, bool followsLanguage = true);
// Where the label's text is drawn on the screen: its measured width and height placed in the
// label's screen rectangle by its alignment.
Rect TextOnScreen(ui::Label& label);
// The label's text stands inside box's screen rectangle with margin pixels to spare on each side
// (a pill's caption that does not touch its edge).
void CheckTextInside(ui::Label& label, Object& box, float margin);
// Each active button or switch is at least minUnits layout units on its shorter side; returns how
// many were checked (skip leaves out the ones meant small).
int CheckTargets(float minUnits = 100.0f, const std::function<bool(const Object&)>& skip = {});

} // namespace platform::testing
