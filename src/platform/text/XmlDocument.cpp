/*
 * Parses XML text into a pugixml tree and hands out its top element as an XmlNode. Parse adds its
 * own check for a second top-level element; both kinds of failure share one exit that turns a byte
 * offset into a line and column and empties the tree.
 */
#include "platform/text/XmlDocument.h"

#include <pugixml.hpp>

namespace Pellmoor::Platform {

namespace {
// "line L, column C" of a byte offset; columns count bytes from 1.
std::string PositionText(std::string_view text, std::ptrdiff_t offset) {
    size_t end = offset < 0 ? 0 : static_cast<size_t>(offset);
    if (end > text.size()) end = text.size();
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}
} // namespace

struct XmlDocument::Impl {
    pugi::xml_document document;
};

XmlDocument::XmlDocument() : _impl(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, because unique_ptr needs the full type to delete it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string& error) {
    // A moved-from document has no Impl; parsing gives it a new one.
    if (!_impl) _impl = std::make_unique<Impl>();
    // Deliberately without parse_doctype: the DOCTYPE is skipped whole.
    constexpr unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol;
    // load_buffer works on its own copy, so the caller's text need not outlive this call.
    pugi::xml_parse_result result = _impl->document.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    std::string description = result.description();
    std::ptrdiff_t offset = result.offset;
    if (result) {
        // pugixml accepts several top-level elements; a well-formed document
        // has exactly one.
        pugi::xml_node first = _impl->document.document_element();
        pugi::xml_node second = first.next_sibling();
        while (second && second.type() != pugi::node_element) second = second.next_sibling();
        if (!second) {
            error.clear();
            return true;
        }
        description = std::string("more than one top-level element (<") + second.name() + ">)";
        offset = second.offset_debug();  // the name; step back to its "<"
        if (offset > 0 && static_cast<size_t>(offset) <= text.size() && text[static_cast<size_t>(offset) - 1] == '<')
            --offset;
    }
    error = PositionText(text, offset) + ": " + description;
    // A failed parse can leave a partial tree; clearing it makes Root return an empty node.
    _impl->document.reset();
    return false;
}

XmlNode XmlDocument::Root() const {
    if (!_impl) return XmlNode();
    pugi::xml_node root = _impl->document.document_element();
    return root ? XmlNode(root.internal_object()) : XmlNode();
}

} // namespace Pellmoor::Platform
