/*
 * Parses an SVG string with libxml2 into a Document: the root element and its element children,
 * each held as its name and attribute values. It also builds the expected elements that tests
 * compare against. Failures go to gtest without stopping the test.
 */
#include "drawing/testing/svg_document.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace drawonme::svg {

namespace {

// xmlFree is a variable holding libxml2's deallocator, not a function.
struct XmlFree {
    void operator()(xmlChar* value) const { xmlFree(value); }
};

std::string text(const xmlChar* value) {
    return reinterpret_cast<const char*>(value);
}

Element elementOf(const xmlNode* node) {
    Element element{text(node->name), {}};
    // xmlNodeGetContent allocates each value, and the unique_ptr frees it once it is copied.
    for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
        const std::unique_ptr<xmlChar, XmlFree> value(
            xmlNodeGetContent(reinterpret_cast<const xmlNode*>(attribute)));
        element.attributes[text(attribute->name)] = text(value.get());
    }
    return element;
}

}  // namespace

Document parse(const std::string& svg) {
    // XML_PARSE_NONET keeps the parser off the network, and the two other flags stop libxml2
    // printing its own messages, so a failure shows only as a null document.
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "picture.svg", nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    Document document;
    if (!doc) {
        // An empty Document is returned so the test goes on to report its other expectations.
        ADD_FAILURE() << "not well-formed XML:\n" << svg;
        return document;
    }
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    document.root = elementOf(root);
    EXPECT_TRUE(root->ns && text(root->ns->href) == "http://www.w3.org/2000/svg")
        << "the root is in the SVG namespace";
    // Only direct children that are elements are kept; text between them, such as whitespace, is
    // skipped.
    for (const xmlNode* child = root->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            document.children.push_back(elementOf(child));
        }
    }
    return document;
}

Element background(const char* width, const char* height, const char* fill) {
    return {"rect", {{"x", "0"}, {"y", "0"}, {"width", width}, {"height", height}, {"fill", fill}}};
}

// Lists the attributes SvgSurface writes for an outline box, with fill set to none.
Element box(const char* x, const char* y, const char* width, const char* height,
            const char* stroke) {
    return {"rect",
            {{"x", x},
             {"y", y},
             {"width", width},
             {"height", height},
             {"fill", "none"},
             {"stroke", stroke}}};
}

Element circle(const char* cx, const char* cy, const char* r, const char* stroke) {
    return {"circle", {{"cx", cx}, {"cy", cy}, {"r", r}, {"fill", "none"}, {"stroke", stroke}}};
}

}  // namespace drawonme::svg
