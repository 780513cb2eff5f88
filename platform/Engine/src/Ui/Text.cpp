/*
 * Setters that change the string or the rich text flag only mark the runs stale, and the next call
 * to runs() rebuilds them.
 */
#include <Engine/Ui/Text.h>

#include <stdexcept>

namespace Engine {

void Text::SetText(std::string value) {
    if (value == text_) return;
    text_ = std::move(value);
    runsStale_ = true;
}

void Text::SetRichText(bool value) {
    if (value == richText_) return;
    richText_ = value;
    runsStale_ = true;
}

const std::vector<TextRun>& Text::runs() const {
    if (runsStale_) {
        runsStale_ = false;
        if (richText_) {
            runs_ = ParseRichText(text_);
        } else {
            runs_.clear();
            // Empty plain text gives no runs rather than one empty run.
            if (!text_.empty()) runs_.push_back(TextRun::Plain(text_));
        }
    }
    return runs_;
}

void Text::SetFontSize(int value) {
    if (value < 0) throw std::invalid_argument("A font size cannot be negative");
    // The runs stay valid, as they depend only on the string and the flag.
    fontSize_ = value;
}

}  // namespace Engine
