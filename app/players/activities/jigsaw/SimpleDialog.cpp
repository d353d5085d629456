/*
 * Runs a list of messages through one index, currentMessage, which starts at -1 and means
 * "finished" once it reaches the list's size. Start wraps all texts once and shows the first
 * message; after that Update, the button or a jump moves the index, and NextMessage does the
 * showing and the closing.
 */
#include "app/players/activities/jigsaw/SimpleDialog.h"

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/text/Utf8.h"

namespace Velmoro::Engine::Contents::Activities::Jigsaw {

std::string SimpleDialog::BreakLines(const std::string& text, int L) {
    // Decoded first so that positions count code points, and a break cannot land inside a
    // multi-byte character.
    const std::u32string source = platform::text::DecodeUtf8(text);
    const std::u32string mark = U"<br>";
    std::u32string chars;
    chars.reserve(source.size() + source.size() / 2);
    for (size_t i = 0; i < source.size(); ++i) {
        if (source.compare(i, mark.size(), mark) == 0) {
            chars.push_back(U'\n');
            // Stops on the mark's last character; the loop's own ++i then steps past it.
            i += mark.size() - 1;
        } else {
            chars.push_back(source[i]);
        }
    }
    if (L < 2) return platform::text::EncodeUtf8(chars);
    // The breaks go at k * L - 1 of the text as it grows, for as long as k stays below its
    // length / L: each break counts towards the length it is measured against.
    std::u32string out;
    size_t next = static_cast<size_t>(L) - 1, k = 1;
    for (size_t i = 0; i < chars.size(); ++i) {
        // With L = 5 and 12 characters, a break goes in at index 4 (1 < 12 / 5 = 2); then k = 2 is
        // not below 13 / 5 = 2, so the remaining 8 characters stay on one line.
        while (k < (chars.size() + k - 1) / static_cast<size_t>(L) && out.size() == next) {
            out.push_back(U'\n');
            ++k;
            next = k * L - 1;
        }
        out.push_back(chars[i]);
    }
    return platform::text::EncodeUtf8(out);
}

void SimpleDialog::Start() {
    // Makes room for the break itself: a limit of 20 becomes L = 21, whose first break falls at
    // index 20, after 20 characters. A limit of 0 becomes 1, which turns wrapping off.
    ++lineLengthLimit;
    for (auto& m : messages) m.text = BreakLines(m.text, lineLengthLimit);
    if (messageWindow) anim.Reset(messageWindow->GetComponent<platform::Animation>());
    if (anim && defaultAnimation) anim->clip = defaultAnimation;
    NextMessage();
}

void SimpleDialog::ShowWindows(bool on) {
    if (messageWindow) messageWindow->SetActive(on);
    if (backgroundPanel) backgroundPanel->SetActive(on);
}

void SimpleDialog::NextMessage() {
    ++currentMessage;
    if (usePause) platform::Time::SetTimeScale(0);
    // An empty list closes the dialog on the first call, since the index goes from -1 to 0.
    if (currentMessage >= static_cast<int>(messages.size())) {
        if (nextButton) nextButton->SetActive(false);
        ShowWindows(false);
        if (usePause) platform::Time::SetTimeScale(1);
        return;
    }
    const DialogMessage& m = messages[currentMessage];
    ShowWindows(true);
    if (messageCharacter && m.characterId >= 0 && m.characterId < static_cast<int>(characters.size()))
        messageCharacter->sprite = characters[m.characterId];
    if (messageText) messageText->SetText(m.text);
    const auto& clip = m.inverted ? invertedAnimation : defaultAnimation;
    if (anim && clip) anim->Play(clip->name);
    timeToNextMessage = platform::Time::time() + m.delay;
}

void SimpleDialog::Update() {
    if (currentMessage >= static_cast<int>(messages.size())) return;
    if (!nextButton && platform::Input::GetMouseButtonUp(0)) {
        NextMessage();
        return;
    }
    // A delay of 0 or less never advances by itself; such a message waits for a tap or the button.
    if (!usePause && currentMessage >= 0 && messages[currentMessage].delay > 0 &&
        platform::Time::time() >= timeToNextMessage)
        NextMessage();
}

void SimpleDialog::GoToMessage(int id) {
    // One before the wanted message, because NextMessage increments first.
    currentMessage = id - 1;
    NextMessage();
}

void SimpleDialog::SkipDialog() {
    // Puts the index in the finished state, so Update returns at once from here on.
    currentMessage = static_cast<int>(messages.size());
    if (nextButton) nextButton->SetActive(false);
    ShowWindows(false);
    platform::Time::SetTimeScale(1);
}

} // namespace Velmoro::Engine::Contents::Activities::Jigsaw
