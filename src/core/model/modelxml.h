#pragma once

class QString;

namespace core {

class TBaseObj;
class TBaseObjList;
class XmlElement;

// The generic model writer and reader: plain properties as attributes (defaults left out), object
// properties as child elements, items as further child elements named after their class, `nodevalue` as
// the element's text or CDATA. Reading matches names without regard to ASCII case, in document order.
class ModelXml {
public:
    static void WriteProperties(const TBaseObj& obj, XmlElement& element);
    static void WriteItems(const TBaseObjList& list, XmlElement& element);
    static void ReadProperties(TBaseObj& obj, const XmlElement& element);
    static void ReadItems(TBaseObjList& list, const XmlElement& element);
    // The element name of an item of this list: its ElementName, else its class name less the prefix.
    static QString ItemElementName(const TBaseObjList& list, const TBaseObj& item);
};

} // namespace core
