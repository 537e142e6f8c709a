#pragma once

class QString;

namespace core {

class TBaseObj;
class TBaseObjList;
class XmlNode;
class XmlOutput;

// The generic model writer and reader: plain properties as attributes (a value is left out only when its
// "written unless" rule allows it and a new object of the class holds it, so reading restores it), object
// properties as child elements, items as further child elements named after their class, `nodevalue` as
// the element's text or CDATA. Reading matches names without regard to ASCII case, in document order.
// Sub-objects and items are written and read here directly, as lists or plain objects by their kind.
class ModelXml {
public:
    // Into the open element: its attributes, then object properties and text in property order.
    static void WriteProperties(const TBaseObj& obj, XmlOutput& out);
    static void WriteItems(const TBaseObjList& list, XmlOutput& out);
    // Properties, and items for a list.
    static void WriteObject(const TBaseObj& obj, XmlOutput& out);
    // Reading a parsed element; the lookups of names are kept for the rest of the element's document.
    static void ReadProperties(TBaseObj& obj, const XmlNode& element);
    static void ReadObject(TBaseObj& obj, const XmlNode& element);
    // The element name of an item of this list: its ElementName, else its class name less the prefix.
    static QString ItemElementName(const TBaseObjList& list, const TBaseObj& item);

private:
    class Reader;
    // `restored`: the object whose values reading leaves where an attribute is missing.
    static void writeProperties(const TBaseObj& obj, XmlOutput& out, const TBaseObj* restored);
    static void writeObject(const TBaseObj& obj, XmlOutput& out, const TBaseObj* restored);
};

} // namespace core
