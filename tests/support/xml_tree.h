// A small, strict reader for the XML this program writes (SVG): elements,
// attributes and text, no DTD, CDATA or processing instructions beyond the
// declaration. Enough to tell a well-formed document from a broken one and to
// look inside it.
#pragma once

#include <map>
#include <string>
#include <vector>

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text; // the character data directly inside, entities resolved
    int parent = -1;  // index into XmlTree::elements, -1 for the root
};

struct XmlTree {
    std::vector<XmlElement> elements; // in document order; elements[0] is the root
    std::string error;                // empty when the document is well-formed

    // Indexes of the elements with this name below (not including) element `within`.
    std::vector<int> Find(const std::string& name, int within = 0) const;
    int ById(const std::string& id) const; // -1 if none
    // All text inside the element, its descendants' included.
    std::string AllText(int element) const;
};

XmlTree ParseXml(const std::string& document);
