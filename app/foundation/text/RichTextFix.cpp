#include "app/foundation/text/LocalizedArabicRichText.h"

#include "platform/text/ArabicShaper.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <vector>

using platform::text::DecodeUtf8;
using platform::text::EncodeUtf8;

std::string LocalizedArabicRichText::FixText(const std::string& text) {
    std::u32string all = DecodeUtf8(text);
    std::vector<std::u32string> lines;
    size_t from = 0;
    for (;;) {
        size_t nl = all.find(U'\n', from);
        lines.push_back(all.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from));
        if (nl == std::u32string::npos) break;
        from = nl + 1;
    }
    std::u32string out;
    for (size_t li = 0; li < lines.size(); ++li) {
        std::u32string line = lines[li];
        struct Tag {
            std::u32string text;
            size_t at;
        };
        std::vector<Tag> tags;
        for (int pass = 0; pass < 10 && line.find_first_of(U"<>") != std::u32string::npos; ++pass) {
            size_t lt = line.find(U'<'), gt = line.find(U'>');
            if (lt == std::u32string::npos || gt == std::u32string::npos) continue;
            if (gt < lt) {
                line.erase(gt, 1); // a stray ">" before any tag
            } else {
                tags.push_back({line.substr(lt, gt - lt + 1), lt});
                line.erase(lt, gt - lt + 1);
            }
        }
        // Shaping gives display order; the rich label lays right-to-left text out itself, so the
        // shaped letters go back to logical order.
        std::u32string shaped = DecodeUtf8(platform::text::ArabicShaper::Shape(EncodeUtf8(line), true, false));
        std::reverse(shaped.begin(), shaped.end());
        for (auto it = tags.rbegin(); it != tags.rend(); ++it) {
            // An empty line takes its tags at 0 (there is no last character to clamp to).
            size_t maxAt = shaped.empty() ? 0 : shaped.size() - 1;
            shaped.insert(std::min(it->at, maxAt), it->text);
        }
        if (li > 0) out += U'\n';
        out += shaped;
    }
    return EncodeUtf8(out);
}
