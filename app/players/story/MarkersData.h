#pragma once
// Timing marks of a narration clip, for the tool that lines a page's text up with its narration:
// each mark is a time in the clip and the text that starts there. The player itself reads none.
#include "platform/core/Types.h"

#include <string>
#include <vector>

namespace Velmoro::Tools::AudioTextSyncer {

struct Marker {
    // Seconds from the start of the narration clip.
    float position = 0;
    std::string text;
    // The text starts a new line.
    bool newLine = false;

    Marker() = default;
    Marker(std::string text, float position, bool newLine)
        : position(position), text(std::move(text)), newLine(newLine) {}

    static void Describe(platform::TypeBuilder<Marker>& t) {
        t.Field("position", &Marker::position).Field("text", &Marker::text).Field("newLine", &Marker::newLine);
    }
};

struct MarkersData {
    std::vector<Marker> Markers;

    static void Describe(platform::TypeBuilder<MarkersData>& t) { t.Field("Markers", &MarkersData::Markers); }
};

} // namespace Velmoro::Tools::AudioTextSyncer
