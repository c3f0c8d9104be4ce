// The label markup parser on any text, and the escaping promise: escaped
// text never applies markup. Every item of an escaped text is a character
// (or a line break) in the base style, and together they are the text itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Utf8.h"

using namespace Pellmoor::Platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RichTextStyle base;
    RichText::Parse(text, base);
    RichText::ToPlainText(text);

    std::u32string expected;
    for (char32_t cp : Utf8::ToCodePoints(text))
        if (cp != U'\r') expected.push_back(cp);
    std::u32string shown;
    for (const RichTextItem& item : RichText::Parse(RichText::Escape(text), base)) {
        if (item.kind == RichTextItem::Kind::Sprite) Pellmoor::Fuzz::Broken("escaped text showed a sprite");
        if (item.style.bold != base.bold || item.style.italic != base.italic || !(item.style.color == base.color) ||
            item.style.size != base.size)
            Pellmoor::Fuzz::Broken("escaped text changed the style");
        shown.push_back(item.kind == RichTextItem::Kind::LineBreak ? U'\n' : item.codePoint);
    }
    if (shown != expected) Pellmoor::Fuzz::Broken("escaped text does not show as itself");
    return 0;
}
