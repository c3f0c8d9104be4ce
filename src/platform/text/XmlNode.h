#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace Pellmoor::Platform {

// A light handle on one element of an XmlDocument, so that game code reads XML
// without seeing the parser. Copying is cheap. A handle is only valid while
// its document is alive and has not been parsed again; an empty handle (the
// answer for "no such element") answers every query with empty results.
class XmlNode {
public:
    XmlNode() = default;

    bool empty() const { return _node == nullptr; }
    explicit operator bool() const { return _node != nullptr; }

    std::string name() const;
    // The attribute's value, or "" when it is absent.
    std::string attribute(std::string_view name) const;
    bool hasAttribute(std::string_view name) const;
    // Every attribute, in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // The text directly inside the element: its text and CDATA children joined
    // (text inside child elements is not included).
    std::string text() const;

    // Child elements (text, comments and processing instructions are skipped).
    std::vector<XmlNode> children() const;
    std::vector<XmlNode> children(std::string_view name) const;
    // The first child element with that name, or an empty node.
    XmlNode child(std::string_view name) const;
    XmlNode parent() const;

    // "/root/child/grandchild": where the element is, for error messages.
    std::string path() const;

    friend bool operator==(const XmlNode& a, const XmlNode& b) { return a._node == b._node; }

private:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : _node(node) {}

    pugi::xml_node_struct* _node = nullptr;
};

} // namespace Pellmoor::Platform
