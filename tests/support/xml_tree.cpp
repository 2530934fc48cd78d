/*
 * Parses a document in one forward pass into a flat list of elements linked by parent indexes, and
 * searches that list. Reader moves a single position through the text and keeps a stack of open
 * elements; the first error ends the pass and is left in the tree beside the elements read so far.
 * An element is stored when its start tag ends, so a parent has a smaller index than its children,
 * and the searches rely on this when they climb from an element towards the root.
 */
#include "support/xml_tree.h"

#include <cctype>
#include <cstddef>
#include <set>

namespace {

// Bytes from 0x80 up count as name characters, so UTF-8 names pass without being decoded. The
// casts matter because isalnum is undefined for negative values other than EOF.
bool NameChar(const char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '-' || c == '_' || c == '.'
        || (static_cast<unsigned char>(c) & 0x80) != 0;
}

class Reader {
public:
    explicit Reader(const std::string& doc) : doc_(doc) {}

    XmlTree Read()
    {
        SkipSpace();
        // The declaration is accepted only here, ahead of everything but white space. A later
        // "<?", like a DOCTYPE, reaches the start-tag branch and fails there.
        if (doc_.compare(pos_, 5, "<?xml") == 0) {
            const std::size_t end = doc_.find("?>", pos_);
            if (end == std::string::npos)
                return Fail("unterminated XML declaration");
            pos_ = end + 2;
        }
        // Indexes of the elements still open, the innermost last. Pointers would not do, since
        // push_back can move the elements.
        std::vector<int> open;
        while (pos_ < doc_.size() && tree_.error.empty()) {
            if (doc_[pos_] != '<') {
                // Without a further '<' the text runs to the end of the document; substr cuts the
                // oversized length down to what is left.
                const std::size_t next = doc_.find('<', pos_);
                const std::string text = doc_.substr(pos_, next - pos_);
                if (open.empty() && text.find_first_not_of(" \t\r\n") != std::string::npos)
                    return Fail("text outside the root element");
                // Text is appended because children or comments can split it: "x", a child, then
                // "z" give the parent the text "xz".
                if (!open.empty())
                    tree_.elements[static_cast<std::size_t>(open.back())].text += Resolve(text);
                pos_ = next == std::string::npos ? doc_.size() : next;
            } else if (doc_.compare(pos_, 4, "<!--") == 0) {
                const std::size_t end = doc_.find("-->", pos_);
                if (end == std::string::npos)
                    return Fail("unterminated comment");
                pos_ = end + 3;
            } else if (doc_.compare(pos_, 2, "</") == 0) {
                pos_ += 2;
                const std::string name = Name();
                SkipSpace();
                if (!Take('>'))
                    return Fail("bad end tag </" + name);
                // Tags must close in reverse order of opening, so only the top of the stack is
                // compared.
                if (open.empty() || tree_.elements[static_cast<std::size_t>(open.back())].name != name)
                    return Fail("end tag </" + name + "> does not close the open element");
                open.pop_back();
            } else {
                ++pos_;
                if (open.empty() && !tree_.elements.empty())
                    return Fail("a second root element");
                XmlElement e;
                e.name = Name();
                // Taken before the element is stored, while the top of the stack is still the
                // enclosing element.
                e.parent = open.empty() ? -1 : open.back();
                if (e.name.empty())
                    return Fail("element without a name");
                bool empty = false;
                for (;;) {
                    // White space is required before an attribute but not before the closing
                    // bracket, so a="1"b="2" fails at b.
                    const bool spaced = SkipSpace();
                    if (Take('>'))
                        break;
                    if (doc_.compare(pos_, 2, "/>") == 0) {
                        pos_ += 2;
                        empty = true;
                        break;
                    }
                    const std::string attribute = Name();
                    // At the end of the input the name is empty, so this check also ends the loop
                    // for a tag that is never closed. No space is accepted around '='.
                    if (attribute.empty() || !spaced || !Take('='))
                        return Fail("bad attribute in <" + e.name + ">");
                    const char quote = pos_ < doc_.size() ? doc_[pos_] : '\0';
                    if (quote != '"' && quote != '\'')
                        return Fail("unquoted attribute " + attribute);
                    const std::size_t end = doc_.find(quote, pos_ + 1);
                    if (end == std::string::npos)
                        return Fail("unterminated attribute " + attribute);
                    const std::string value = doc_.substr(pos_ + 1, end - pos_ - 1);
                    if (value.find('<') != std::string::npos)
                        return Fail("'<' in attribute " + attribute);
                    // emplace leaves an existing entry alone and reports false, which is how a
                    // repeated attribute is noticed.
                    if (!e.attributes.emplace(attribute, Resolve(value)).second)
                        return Fail("attribute " + attribute + " twice in <" + e.name + ">");
                    pos_ = end + 1;
                }
                tree_.elements.push_back(e);
                // An element closed by "/>" is stored but never opened, so it gets no text or
                // children.
                if (!empty)
                    open.push_back(static_cast<int>(tree_.elements.size()) - 1);
            }
        }
        if (tree_.error.empty() && tree_.elements.empty())
            return Fail("no root element");
        // Checked only without an earlier error, because an entity error stops the loop while
        // elements are still open and its message should remain.
        if (tree_.error.empty() && !open.empty())
            return Fail("<" + tree_.elements[static_cast<std::size_t>(open.back())].name + "> never closed");
        return tree_;
    }

private:
    // The position given is where reading stopped, which can lie after the start of the faulty
    // part.
    XmlTree Fail(const std::string& why)
    {
        tree_.error = why + " (at byte " + std::to_string(pos_) + ")";
        return tree_;
    }

    bool SkipSpace()
    {
        const std::size_t start = pos_;
        while (pos_ < doc_.size() && std::isspace(static_cast<unsigned char>(doc_[pos_])) != 0)
            ++pos_;
        return pos_ > start;
    }

    bool Take(const char c)
    {
        if (pos_ < doc_.size() && doc_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    std::string Name()
    {
        const std::size_t start = pos_;
        while (pos_ < doc_.size() && NameChar(doc_[pos_]))
            ++pos_;
        return doc_.substr(start, pos_ - start);
    }

    // The five predefined entities; anything else after '&' is an error.
    std::string Resolve(const std::string& raw)
    {
        static const std::pair<const char*, char> entities[]
            = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        std::string out;
        // Output is not scanned again, so "&amp;lt;" becomes the four characters "&lt;". Numeric
        // references such as "&#65;" match no entry and are errors.
        for (std::size_t i = 0; i < raw.size();) {
            if (raw[i] != '&') {
                out += raw[i++];
                continue;
            }
            bool known = false;
            for (const auto& [entity, c] : entities) {
                const std::string e = entity;
                if (raw.compare(i, e.size(), e) == 0) {
                    out += c;
                    i += e.size();
                    known = true;
                    break;
                }
            }
            if (!known) {
                // Only marks the tree as failed. Read still finishes the current text or tag
                // before its loop condition sees the error.
                tree_.error = "bare '&' or unknown entity";
                return out;
            }
        }
        return out;
    }

    // A reference, so the document must outlive the Reader; ParseXml uses both within one
    // expression.
    const std::string& doc_;
    std::size_t pos_ = 0;
    XmlTree tree_;
};

} // namespace

std::vector<int> XmlTree::Find(const std::string& name, const int within) const
{
    std::vector<int> found;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].name != name)
            continue;
        // The climb starts at the parent, so an element is not found within itself, and the
        // default of 0 leaves out the root. A match is added once, in document order.
        for (int p = elements[i].parent; p != -1; p = elements[static_cast<std::size_t>(p)].parent) {
            if (p == within) {
                found.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    return found;
}

// Nothing checks that ids are unique; with duplicates the first in document order is returned.
int XmlTree::ById(const std::string& id) const
{
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const auto it = elements[i].attributes.find("id");
        if (it != elements[i].attributes.end() && it->second == id)
            return static_cast<int>(i);
    }
    return -1;
}

// The index must be valid: a -1 from ById has to be ruled out before the call.
std::string XmlTree::AllText(const int element) const
{
    // Children follow their parent in document order; text order across
    // children is approximate, which is enough to look for words.
    std::string text = elements[static_cast<std::size_t>(element)].text;
    // Descendants have larger indexes than their ancestor, so earlier elements need no look. An
    // element with text "xz" around a child with "y" gives "xz y".
    for (std::size_t i = static_cast<std::size_t>(element) + 1; i < elements.size(); ++i) {
        for (int p = elements[i].parent; p != -1; p = elements[static_cast<std::size_t>(p)].parent) {
            if (p == element) {
                text += " " + elements[i].text;
                break;
            }
        }
    }
    return text;
}

XmlTree ParseXml(const std::string& document)
{
    return Reader(document).Read();
}
