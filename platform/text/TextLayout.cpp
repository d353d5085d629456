/*
 * Turns a label's text into positioned glyph runs, measured with the shared FontLibrary. The text
 * first becomes cells, styled code points grouped by paragraph; wrapping then picks index ranges
 * of cells, and each range becomes one line of runs. Lines are stacked from the top as they are
 * made, and a second pass aligns them once the content's size is known. Cells name their style by
 * index into a list that Paragraphs fills, so Paragraphs has to run before Wrap, Width or Runs.
 */
#include "platform/text/TextLayout.h"

#include "platform/text/RichText.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace platform::text {
namespace {

struct ResolvedStyle {
    bool bold = false;
    Color color;
    int size = 0;
};

// The style is an index, not a pointer, because the style list may reallocate while it grows.
struct Cell {
    char32_t c;
    int style;
};

// Decides where lines may break and what is trimmed at their ends. A no-break space (0xA0) is not
// included, so it holds its neighbours together.
bool IsSpace(char32_t c) { return c == U' ' || c == 0x3000; }

class Builder {
public:
    // Keeps a reference to the settings, which must outlive the builder.
    explicit Builder(const TextSettings& settings) : settings_(settings), fonts_(FontLibrary::Shared()) {}

    // The text as styled code points, split into paragraphs at "\n".
    std::vector<std::vector<Cell>> Paragraphs(std::string_view text) {
        std::vector<StyledRun> runs;
        if (settings_.richText) runs = ParseRichText(text);
        else if (!text.empty()) runs.push_back({std::string(text), {}});
        // Starts with one paragraph, so an empty text still gives one blank line, and a final "\n"
        // adds another.
        std::vector<std::vector<Cell>> paragraphs(1);
        for (const StyledRun& run : runs) {
            ResolvedStyle style{settings_.bold || run.style.bold, run.style.color.value_or(settings_.color),
                                run.style.size.value_or(settings_.size)};
            styles_.push_back(style);
            const int index = static_cast<int>(styles_.size() - 1);
            for (char32_t c : DecodeUtf8(run.text)) {
                // A paragraph break does not end the style: a tag opened before "\n" still applies
                // after it.
                if (c == U'\n') paragraphs.emplace_back();
                else if (c == U'\t') paragraphs.back().insert(paragraphs.back().end(), 4, Cell{U' ', index});
                else if (c >= 0x20 && c != 0x7F) paragraphs.back().push_back({c, index});
                // other control characters (a "\r" of "\r\n" among them) draw nothing
            }
        }
        if (styles_.empty()) styles_.push_back({settings_.bold, settings_.color, settings_.size});
        return paragraphs;
    }

    // Splits the cells into runs of one style and one face, then measures each run whole.
    // Positions are relative to the line's start.
    std::vector<GlyphRun> Runs(const Cell* begin, const Cell* end) {
        std::vector<GlyphRun> runs;
        int currentStyle = -1;
        for (const Cell* cell = begin; cell != end; ++cell) {
            // A mark belongs to the letter before it, whatever tag sits between them.
            if (!runs.empty() && IsCombiningMark(cell->c)) {
                AppendUtf8(runs.back().text, cell->c);
                continue;
            }
            const ResolvedStyle& style = styles_[cell->style];
            // While there is no run yet, currentStyle is -1 and matches no cell, so runs.back() is
            // not reached on an empty list.
            const FaceId current = cell->style == currentStyle ? runs.back().face : NoFace;
            const FaceId face = fonts_.FaceFor(ChainFor(style.bold), cell->c, current);
            if (runs.empty() || cell->style != currentStyle || face != runs.back().face) {
                GlyphRun run;
                run.face = face;
                run.size = style.size;
                run.color = style.color;
                runs.push_back(std::move(run));
                currentStyle = cell->style;
            }
            AppendUtf8(runs.back().text, cell->c);
        }
        int x = 0;
        for (GlyphRun& run : runs) {
            run.x = x;
            run.width = fonts_.MeasureWidth(run.face, run.size, run.text);
            // Kept per run so that runs of different sizes can share the line's baseline.
            run.ascent = fonts_.Metrics(run.face, run.size).ascent;
            x += run.width;
        }
        return runs;
    }

    int Width(const Cell* begin, const Cell* end) {
        int width = 0;
        for (const GlyphRun& run : Runs(begin, end)) width += run.width;
        return width;
    }

    // Greedy word wrap. Breaks go after white space and after a hyphen; a word wider than the
    // box is cut between characters (never between a letter and its marks).
    std::vector<std::pair<size_t, size_t>> Wrap(const std::vector<Cell>& cells, int maxWidth) {
        std::vector<std::pair<size_t, size_t>> lines;
        const Cell* base = cells.data();
        size_t lineStart = 0;
        int lineWidth = 0;
        bool lineHasContent = false;
        size_t i = 0;
        while (i < cells.size()) {
            const size_t wordStart = i;
            while (i < cells.size() && !IsSpace(cells[i].c)) {
                // The hyphen is consumed before the break and stays with the word before it:
                // "well-known" splits into "well-" and "known".
                if (cells[i++].c == U'-') break;
            }
            const size_t wordEnd = i;
            while (i < cells.size() && IsSpace(cells[i].c)) ++i;
            const int wordWidth = Width(base + wordStart, base + wordEnd);
            // Blanks before the word count here, those after it do not. With a limit of 100, a 60
            // wide word, a 5 wide space and a 40 wide word make 105, so the second word starts a
            // new line; exactly 100 would fit.
            if (lineHasContent && lineWidth + wordWidth > maxWidth) {
                lines.emplace_back(lineStart, wordStart);
                lineStart = wordStart;
                lineWidth = 0;
                lineHasContent = false;
            }
            if (!lineHasContent && wordWidth > maxWidth) {
                size_t pos = wordStart;
                bool restFits = false;
                while (pos < wordEnd) {
                    // Takes at least one cell each time, so the loop ends even when a single
                    // letter is wider than the box.
                    const size_t count = FittingPrefix(base + pos, base + wordEnd, maxWidth, restFits);
                    if (restFits) break;
                    lines.emplace_back(pos, pos + count);
                    pos += count;
                }
                // The last piece stays open as the current line, so following words can join it.
                lineStart = pos;
                lineWidth = Width(base + pos, base + wordEnd);
            } else {
                lineWidth += wordWidth;
            }
            // Added after the fit test, so trailing blanks alone never cause a break.
            lineWidth += Width(base + wordEnd, base + i);
            lineHasContent = true;
        }
        lines.emplace_back(lineStart, cells.size());
        return lines;
    }

    FontMetrics LineMetrics(const std::vector<GlyphRun>& runs) {
        FontMetrics line;
        // A blank line has no runs to measure and takes its height from the label's own font and
        // size.
        if (runs.empty()) {
            const auto& chain = ChainFor(settings_.bold);
            if (!chain.faces.empty()) line = fonts_.Metrics(chain.faces.front(), settings_.size);
            return line;
        }
        // Each value is the largest of any run, so a big run makes room for the whole line.
        for (const GlyphRun& run : runs) {
            const FontMetrics m = fonts_.Metrics(run.face, run.size);
            line.ascent = std::max(line.ascent, m.ascent);
            line.descent = std::max(line.descent, m.descent);
            line.lineSkip = std::max(line.lineSkip, m.lineSkip);
        }
        return line;
    }

private:
    const FontLibrary::FontChain& ChainFor(bool bold) {
        const FontLibrary::FontChain*& chain = chains_[bold ? 1 : 0];
        // Looked up once per weight, as Runs asks for it at nearly every cell. The pointer relies
        // on the library keeping the chain in place while the builder lives.
        if (!chain) chain = &fonts_.Chain(settings_.font, bold);
        return *chain;
    }

    // How many cells from begin fit in maxWidth: at least one letter with its marks.
    size_t FittingPrefix(const Cell* begin, const Cell* end, int maxWidth, bool& allFit) {
        // The probe doubles until it no longer fits, then the search narrows between the last two
        // probes: what is measured follows the line's length, not the rest of the text's, so a
        // long run without spaces wraps in time linear in its length.
        const size_t total = static_cast<size_t>(end - begin);
        allFit = false;
        size_t lo = 1, hi = 1;
        for (;;) {
            // Example: of 100 cells 13 fit. Probes 1, 2, 4 and 8 fit and 16 does not, so the
            // search runs from 8 to 15, tries 12, 14 and 13, and ends at 13.
            if (hi >= total) {
                if (Width(begin, end) <= maxWidth) {
                    allFit = true;
                    return total;
                }
                hi = total;
                break;
            }
            if (Width(begin, begin + hi) > maxWidth) break;
            lo = hi;
            hi *= 2;
        }
        hi -= 1; // the longest prefix that may still fit
        while (lo < hi) {
            // Rounds up so that lo = mid always advances; rounding down would loop forever once hi
            // is lo + 1.
            const size_t mid = (lo + hi + 1) / 2;
            if (Width(begin, begin + mid) <= maxWidth) lo = mid;
            else hi = mid - 1;
        }
        // Steps back if the cut would part a letter from its marks. If that reaches the first
        // letter, the next loop goes forward over all its marks instead, even past maxWidth.
        size_t count = lo;
        while (count > 1 && begin + count < end && IsCombiningMark(begin[count].c)) --count;
        while (begin + count < end && IsCombiningMark(begin[count].c)) ++count;
        return count;
    }

    const TextSettings& settings_;
    FontLibrary& fonts_;
    std::vector<ResolvedStyle> styles_;
    const FontLibrary::FontChain* chains_[2] = {nullptr, nullptr};
};

} // namespace

TextLayout LayoutText(std::string_view text, const TextSettings& settings) {
    TextLayout layout;
    // Clipping needs both box sides; a side of 0 or less means it follows the content.
    layout.clipToBox = settings.overflow == TextOverflow::Truncate && settings.width > 0 && settings.height > 0;
    FontLibrary::Shared().Ready();
    Builder builder(settings);
    const bool wrap = settings.overflow != TextOverflow::Overflow && settings.width > 0;
    // A negative spacing would move lines upwards, so it counts as 0.
    const float spacing = std::max(0.0f, settings.lineSpacing);

    int y = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    bool full = false;
    for (const std::vector<Cell>& paragraph : builder.Paragraphs(text)) {
        std::vector<std::pair<size_t, size_t>> ranges;
        if (wrap) ranges = builder.Wrap(paragraph, settings.width);
        else ranges.emplace_back(0, paragraph.size());
        for (auto [start, end] : ranges) {
            while (end > start && IsSpace(paragraph[end - 1].c)) --end; // trailing blanks take no room
            std::vector<Cell> cells(paragraph.begin() + static_cast<std::ptrdiff_t>(start),
                                    paragraph.begin() + static_cast<std::ptrdiff_t>(end));
            // Reversed line by line after wrapping, so the words that come first in the text stay
            // on the first line. Blanks are trimmed before this, while they are still at the end.
            if (settings.rightToLeft) std::reverse(cells.begin(), cells.end());
            TextLine line;
            line.runs = builder.Runs(cells.data(), cells.data() + cells.size());
            for (const GlyphRun& run : line.runs) line.width += run.width;
            const FontMetrics metrics = builder.LineMetrics(line.runs);
            line.ascent = metrics.ascent;
            line.height = std::max(metrics.lineSkip, metrics.ascent + metrics.descent);
            if (!layout.lines.empty()) {
                const TextLine& previous = layout.lines.back();
                y = previous.y + static_cast<int>(std::lround(previous.height * spacing));
            }
            line.y = y;
            // The first line that would cross the bottom ends the layout, and the flag stops the
            // later paragraphs too. If even the first line is too tall, no line is kept.
            if (layout.clipToBox && line.y + line.height > settings.height) {
                full = true;
                break;
            }
            contentWidth = std::max(contentWidth, line.width);
            contentHeight = line.y + line.height;
            layout.lines.push_back(std::move(line));
        }
        if (full) break;
    }

    layout.boxWidth = settings.width > 0 ? settings.width : contentWidth;
    layout.boxHeight = settings.height > 0 ? settings.height : contentHeight;
    // The alignment value counts row by row, three columns each: 5 gives column 2 and row 1, which
    // is right and vertically centred.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // Content taller than its box gives a negative top: 70 in a box of 50 starts at -10 when
    // centred and at -20 when bottom aligned.
    const int top = row == 0 ? 0 : row == 1 ? (layout.boxHeight - contentHeight) / 2 : layout.boxHeight - contentHeight;
    int left = layout.boxWidth, right = 0;
    for (TextLine& line : layout.lines) {
        line.x = column == 0 ? 0 : column == 1 ? (layout.boxWidth - line.width) / 2 : layout.boxWidth - line.width;
        line.y += top;
        // The bounds start inverted, so the first line sets them; they end as the span of the
        // aligned lines, which may reach outside the box.
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    if (layout.lines.empty()) left = right = 0;
    layout.content = Rect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
                          static_cast<float>(contentHeight));
    return layout;
}

// Does a full layout and returns the size of the content, not of the box.
Vector2 MeasureText(std::string_view text, const TextSettings& settings) {
    const TextLayout layout = LayoutText(text, settings);
    return layout.content.size();
}

} // namespace platform::text
