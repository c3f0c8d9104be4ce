/*
 * Answers queries about one XML element by wrapping the stored pointer in a temporary pugixml
 * node. Strings are returned as copies, while returned XmlNodes still point into the document.
 * Most methods need no null check, because a null pugixml node has an empty name, no attributes
 * and no children.
 */
#include "platform/text/XmlNode.h"

#include <pugixml.hpp>

namespace Pellmoor::Platform {

namespace {
pugi::xml_node Node(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

} // namespace

std::string XmlNode::name() const { return Node(_node).name(); }

// The name is copied into a std::string because pugixml expects a terminated string and a
// string_view may lack the terminator. An absent attribute and an empty one both give "";
// hasAttribute tells them apart.
std::string XmlNode::attribute(std::string_view name) const {
    return Node(_node).attribute(std::string(name).c_str()).value();
}

bool XmlNode::hasAttribute(std::string_view name) const {
    return !Node(_node).attribute(std::string(name).c_str()).empty();
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> result;
    for (pugi::xml_attribute a : Node(_node).attributes()) result.emplace_back(a.name(), a.value());
    return result;
}

std::string XmlNode::text() const {
    std::string result;
    // Only direct children count: "<a>x<b>y</b>z</a>" gives "xz".
    for (pugi::xml_node c : Node(_node).children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) result += c.value();
    return result;
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> result;
    for (pugi::xml_node c : Node(_node).children())
        if (c.type() == pugi::node_element) result.push_back(XmlNode(c.internal_object()));
    return result;
}

std::vector<XmlNode> XmlNode::children(std::string_view name) const {
    std::vector<XmlNode> result;
    for (pugi::xml_node c : Node(_node).children())
        if (c.type() == pugi::node_element && name == c.name()) result.push_back(XmlNode(c.internal_object()));
    return result;
}

XmlNode XmlNode::child(std::string_view name) const {
    for (pugi::xml_node c : Node(_node).children())
        if (c.type() == pugi::node_element && name == c.name()) return XmlNode(c.internal_object());
    return XmlNode();
}

XmlNode XmlNode::parent() const {
    pugi::xml_node p = Node(_node).parent();
    // The top element's parent is the document node, not an element, so walking upwards ends with
    // an empty handle.
    return p.type() == pugi::node_element ? XmlNode(p.internal_object()) : XmlNode();
}

std::string XmlNode::path() const {
    if (!_node) return {};
    // Siblings with the same name share a path: both items in a list give "/list/item".
    return Node(_node).path();
}

} // namespace Pellmoor::Platform
