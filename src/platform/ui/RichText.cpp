/*
 * Parses label markup in a single pass into a flat list of characters, sprites and line breaks,
 * each carrying its complete style. At a '<' the parser tries to read a tag; an accepted tag
 * changes the open styles or adds an item, and a refused one falls through to be decoded as
 * ordinary text. Bold and italic are depth counters, while colours and sizes are stacks whose top
 * is in force. Escape and ToPlainText rest on the same grammar, the first by replacing '<' with a
 * tag that yields it, the second by parsing and dropping the styles.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "platform/ui/Utf8.h"

namespace Pellmoor::Platform {

namespace {

// Limits how far a '<' looks for its '>', so text full of stray '<' is not scanned to its end
// again and again.
constexpr size_t kMaxTagLength = 128;
// Applies to bold, italic, colour and size separately. An opening tag beyond it is shown as text.
constexpr size_t kMaxNesting = 64;
constexpr float kMaxSize = 1000.0f;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The quotes must match and be two separate characters, so a lone quote is kept as it is.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole string has to be the number, so "12x" fails. from_chars also accepts "inf" and
    // "nan", which isfinite turns away. out may have been written even when the result is false.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Keeps a view of the text, which must outlive the parser. Run moves the items out, so a parser
// serves for one run.
class Parser {
public:
    Parser(std::string_view text, const RichTextStyle& base) : _text(text), _base(base) {}

    std::vector<RichTextItem> Run(bool richText) {
        size_t i = 0;
        while (i < _text.size()) {
            if (richText && _text[i] == '<') {
                // Inside noparse the closing tag is the sole markup recognised; other tags come
                // out as characters.
                if (_noparse) {
                    if (MatchesAt(i, "</noparse>")) {
                        _noparse = false;
                        i += 10;
                        continue;
                    }
                } else if (size_t used = TryTag(i)) {
                    i += used;
                    continue;
                }
            }
            // Decode moves i past the character it read. A '<' that began no tag arrives here too
            // and becomes a plain character.
            char32_t cp = Utf8::Decode(_text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                Push(RichTextItem::Kind::LineBreak, 0, {});
                continue;
            }
            Push(RichTextItem::Kind::Char, cp, {});
        }
        return std::move(_items);
    }

private:
    RichTextStyle Current() const {
        RichTextStyle s = _base;
        // Tags can add bold or italic to the base style but cannot take it away. Colour and size
        // replace the base value while a tag is open.
        s.bold = _base.bold || _bold > 0;
        s.italic = _base.italic || _italic > 0;
        if (!_colors.empty()) s.color = _colors.back();
        if (!_sizes.empty()) s.size = _sizes.back();
        return s;
    }

    void Push(RichTextItem::Kind kind, char32_t cp, std::string sprite) {
        RichTextItem item;
        item.kind = kind;
        item.codePoint = cp;
        item.sprite = std::move(sprite);
        // The style is copied at this moment, so tags that open or close later do not affect items
        // already pushed.
        item.style = Current();
        _items.push_back(std::move(item));
    }

    bool MatchesAt(size_t i, std::string_view word) const {
        if (i + word.size() > _text.size()) return false;
        // word must be given in lower case, as just the text is converted.
        return Lower(_text.substr(i, word.size())) == word;
    }

    // Handles the tag starting at i; returns the bytes used, 0 when the text
    // there is not a tag this parser understands (it is then plain text).
    size_t TryTag(size_t i) {
        size_t close = std::string_view::npos;
        for (size_t k = i + 1; k < _text.size() && k - i <= kMaxTagLength; ++k) {
            // A second '<' before any '>' means the first was plain text: in "a < b <b>" the first
            // is shown and the second opens bold.
            if (_text[k] == '<') return 0;
            if (_text[k] == '>') {
                close = k;
                break;
            }
        }
        if (close == std::string_view::npos) return 0;
        std::string_view body = _text.substr(i + 1, close - i - 1);
        // The count includes both brackets: "<b>" at i closes at i + 2 and uses 3 bytes.
        return Apply(body) ? close - i + 1 : 0;
    }

    // Returning false must leave the state untouched, because the caller then shows the tag as
    // text. Each branch therefore checks before it pushes or counts.
    bool Apply(std::string_view rawBody) {
        std::string_view body = Trim(rawBody);
        if (body.empty() || body != rawBody) return false;  // "< b>" is not a tag
        std::string lower = Lower(body);
        if (lower == "b") return Open(_bold);
        if (lower == "i") return Open(_italic);
        // The kinds are closed independently, so tags may overlap: in
        // "<b><color=red>x</b>y</color>" the y is red but not bold.
        if (lower == "/b") return Close(_bold);
        if (lower == "/i") return Close(_italic);
        if (lower == "br" || lower == "br/" || lower == "br /") {
            Push(RichTextItem::Kind::LineBreak, 0, {});
            return true;
        }
        if (lower == "lt") {
            Push(RichTextItem::Kind::Char, '<', {});
            return true;
        }
        if (lower == "noparse") {
            _noparse = true;
            return true;
        }
        if (lower == "/color") return Pop(_colors);
        if (lower == "/size") return Pop(_sizes);
        // rfind with position 0 is a prefix test. The value is cut from body, not from lower, to
        // keep its original case.
        if (lower.rfind("color=", 0) == 0) {
            Color c;
            if (_colors.size() >= kMaxNesting || !Color::ParseHtmlString(Unquote(body.substr(6)), c)) return false;
            _colors.push_back(c);
            return true;
        }
        if (lower.rfind("size=", 0) == 0) return OpenSize(Unquote(body.substr(5)));
        if (lower.rfind("sprite", 0) == 0) return SpriteTag(body.substr(6));
        return false;
    }

    bool Open(int& depth) {
        if (depth >= static_cast<int>(kMaxNesting)) return false;
        ++depth;
        return true;
    }
    bool Close(int& depth) {
        if (depth == 0) return false;
        --depth;
        return true;
    }
    template <class T>
    bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    bool OpenSize(std::string_view value) {
        if (_sizes.size() >= kMaxNesting || value.empty()) return false;
        float current = Current().size;
        float size = 0;
        if (value.back() == '%') {
            float pct;
            if (!ParseFloat(value.substr(0, value.size() - 1), pct)) return false;
            // Percentages refer to the base size, not to the enclosing tag, so they do not
            // compound: with base 32, 150% is 48 at any depth.
            size = _base.size * pct / 100.0f;
        } else {
            if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px") value.remove_suffix(2);
            float n;
            // A sign makes the value relative to the size in force: "+8" inside size 32 gives 40,
            // and "-8" gives 24.
            bool relative = value.front() == '+' || value.front() == '-';
            // from_chars rejects a leading '+', so it is removed here; a '-' is parsed as part of
            // the number.
            if (!ParseFloat(value.front() == '+' ? value.substr(1) : value, n)) return false;
            size = relative ? current + n : n;
        }
        // Written as a negation so that NaN is refused along with zero and negative sizes.
        if (!(size > 0.0f) || size > kMaxSize) return false;
        _sizes.push_back(size);
        return true;
    }

    // After "sprite": ` name="coin"`, `="coin"`, `=coin`, optionally with a
    // closing '/'. Further attributes are ignored.
    bool SpriteTag(std::string_view rest) {
        if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
        std::string name;
        if (!rest.empty() && rest.front() == '=') {
            name = std::string(Unquote(FirstValue(rest.substr(1))));
        } else {
            if (rest.empty() || !std::isspace(static_cast<unsigned char>(rest.front()))) return false;
            // Lowering keeps the byte positions, so an offset found here is valid in rest, from
            // which the name is taken with its case intact.
            std::string lower = Lower(rest);
            size_t at = lower.find("name=");
            if (at == std::string::npos) return false;
            name = std::string(Unquote(FirstValue(rest.substr(at + 5))));
        }
        // Also reached for an unclosed quote, for which FirstValue returns nothing.
        if (name.empty()) return false;
        Push(RichTextItem::Kind::Sprite, 0, std::move(name));
        return true;
    }

    // The first value of an attribute list: a quoted string or a word.
    static std::string_view FirstValue(std::string_view s) {
        s = Trim(s);
        if (!s.empty() && (s.front() == '"' || s.front() == '\'')) {
            size_t end = s.find(s.front(), 1);
            // The quotes stay on, for Unquote to remove. Spaces between them belong to the value.
            return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
        }
        size_t end = 0;
        while (end < s.size() && !std::isspace(static_cast<unsigned char>(s[end]))) ++end;
        return s.substr(0, end);
    }

    std::string_view _text;
    RichTextStyle _base;
    std::vector<RichTextItem> _items;
    int _bold = 0;
    int _italic = 0;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    bool _noparse = false;
};

}  // namespace

std::vector<RichTextItem> RichText::Parse(std::string_view text, const RichTextStyle& base, bool richText) {
    return Parser(text, base).Run(richText);
}

std::string RichText::Escape(std::string_view userText) {
    std::string out;
    out.reserve(userText.size() + 8);
    for (char c : userText) {
        // A tag can start with no other character, so nothing else needs replacing: "a<b" becomes
        // "a<lt>b".
        if (c == '<')
            out += "<lt>";
        else
            out.push_back(c);
    }
    return out;
}

std::string RichText::ToPlainText(std::string_view text) {
    std::string out;
    // The default style will do, since the styles of the items are ignored here.
    for (const RichTextItem& item : Parse(text, RichTextStyle{})) {
        switch (item.kind) {
            case RichTextItem::Kind::Char: Utf8::Append(out, item.codePoint); break;
            case RichTextItem::Kind::Sprite: Utf8::Append(out, 0xFFFC); break;
            case RichTextItem::Kind::LineBreak: out.push_back('\n'); break;
        }
    }
    return out;
}

}  // namespace Pellmoor::Platform
