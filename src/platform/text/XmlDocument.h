#pragma once
#include "platform/text/XmlNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// An XML document parsed from text. Document type declarations are skipped,
// never processed: no entity is defined or expanded from them and nothing
// external is read; only the five predefined entities and character
// references are decoded. Line ends are normalised to "\n".
//
// The nodes handed out point into the document: keep the document alive (and
// do not Parse again) while they are in use. Moving the document keeps them
// valid.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the content with the parsed text. On failure (malformed XML, no
    // element, or more than one top-level element) returns false, the document
    // is empty and `error` says what and where ("line L, column C: ...";
    // columns count bytes from 1).
    bool Parse(std::string_view text, std::string& error);

    // The document (top-level) element; empty before a successful Parse.
    XmlNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace Pellmoor::Platform
