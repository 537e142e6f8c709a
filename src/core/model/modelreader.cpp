/*
 * Fills model objects from a parsed XML tree. Attributes and child elements are matched to the
 * properties in the object's class table, and in a list the child elements also become new items
 * made from their registered class. Properties are read before items, and both steps come back to
 * readObject for nested objects, so one call fills a whole subtree. Unknown names are skipped,
 * while text that a property's kind refuses ends the read with a ModelError.
 */
#include "core/model/baseobjlist.h"
#include "core/model/classregistry.h"
#include "core/model/modelerror.h"
#include "core/model/modelwarnings.h"
#include "core/model/modelxml.h"
#include "core/model/propvalue.h"
#include "core/model/xmldocument.h"
#include "core/orllog.h"

#include <QHash>

namespace core {

namespace {

// Clears the flag on every way out, so an object is not left marked as loading when a value throws
// halfway. It sets false and does not bring back an earlier value.
struct LoadingScope {
    bool& flag;
    ~LoadingScope() { flag = false; }
};

// Stores the text of the whole element, not of a single text node. A class without a plain
// `nodevalue` property cannot keep text, which ends the read with an error.
void SetNodeValue(TBaseObj& obj, const XmlNode& element)
{
    const PropInfo* prop = obj.ClassType().findProp(u"nodevalue");
    if (!prop || prop->isObject())
        throw ModelError(QStringLiteral("%1 holds no text, but the element <%2> has some")
                             .arg(obj.ClassName(), element.name().toString()));
    prop->set(obj, ValueFromText(prop->kind, element.text()));
}

// Attributes of the data files that are written under another name than their property's.
const PropInfo* FindAttributeProp(const ClassInfo& info, QStringView name)
{
    // A property that really bears the name wins; the two renamed attributes are tried only after
    // that.
    if (const PropInfo* prop = info.findProp(name))
        return prop;
    // "type" has 4 letters and "repeat" has 6, so any other length leaves before a lowered copy is
    // made.
    if (name.size() != 4 && name.size() != 6)
        return nullptr;
    const QString lower = AsciiLower(name);
    if (lower == QLatin1String("repeat") || lower == QLatin1String("type"))
        return info.findProp(QString(lower + QLatin1String("value")));
    return nullptr;
}

} // namespace

// One read of a document. A file names the same few properties and classes thousands of times, so each
// (class, name) pair is looked up once.
class ModelXml::Reader {
public:
    void readProperties(TBaseObj& obj, const XmlNode& element);
    void readItems(TBaseObjList& list, const XmlNode& element);
    void readObject(TBaseObj& obj, const XmlNode& element)
    {
        readProperties(obj, element);
        // Decided by the run-time type, so a sub-object or item that is itself a list gets its
        // items too.
        if (auto* list = dynamic_cast<TBaseObjList*>(&obj))
            readItems(*list, element);
    }

private:
    const PropInfo* attributeProp(const ClassInfo& info, int nameId, QStringView name)
    {
        // Attributes take even keys and child elements odd ones: name id 5 gives 10 here and 11 in
        // childProp. They must stay apart because "type" may lead to `typevalue` as an attribute
        // but not as a child element.
        const auto key = qMakePair(&info, nameId * 2);
        const auto it = m_props.constFind(key);
        // A name without a property is kept as null, so it is not searched for again either.
        return it != m_props.constEnd() ? *it : *m_props.insert(key, FindAttributeProp(info, name));
    }
    const PropInfo* childProp(const ClassInfo& info, int nameId, QStringView name)
    {
        const auto key = qMakePair(&info, nameId * 2 + 1);
        const auto it = m_props.constFind(key);
        return it != m_props.constEnd() ? *it : *m_props.insert(key, info.findProp(name));
    }
    const ClassInfo* itemClass(const TBaseObjList& list, int nameId, QStringView name)
    {
        // Lists with the same prefix share their entries, and those that do not strip it use an
        // empty one. With the prefix "T", the element "item" is looked up as "Titem".
        const auto key = qMakePair(list.StripPrefix() ? list.ItemPrefix() : QString(), nameId);
        const auto it = m_classes.constFind(key);
        return it != m_classes.constEnd() ? *it
                                          : *m_classes.insert(key, GetModelClass(QString(key.first).append(name)));
    }

    // Name ids are numbered within one XmlDocument, so these tables must not be used for elements
    // of another.
    QHash<QPair<const ClassInfo*, int>, const PropInfo*> m_props;
    QHash<QPair<QString, int>, const ClassInfo*> m_classes;
};

void ModelXml::Reader::readProperties(TBaseObj& obj, const XmlNode& element)
{
    obj.m_Loading = true;
    const LoadingScope scope { obj.m_Loading };

    const ClassInfo& info = obj.ClassType();
    // isTextElement() has to be asked first: an element without children gives a null node, which
    // has no data to look at.
    const bool takesText = element.isTextElement() && !element.firstChild().data().trimmed().isEmpty();
    for (int i = 0; i < element.attributeCount(); ++i) {
        const PropInfo* prop = attributeProp(info, element.attributeNameId(i), element.attributeName(i));
        if (!prop || prop->isObject())
            continue;
        prop->set(obj, ValueFromText(prop->kind, element.attributeValue(i)));
        if (takesText)
            SetNodeValue(obj, element);
    }
    for (XmlNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.type() == XmlNode::Type::CData) {
            // A CDATA child sets the text even when the element has no attributes.
            SetNodeValue(obj, element);
            continue;
        }
        if (node.type() != XmlNode::Type::Element)
            continue;
        const PropInfo* prop = childProp(info, node.nameId(), node.name());
        if (!prop)
            continue;
        if (!prop->isObject()) {
            // A plain property may also stand as a child element; its text is then the value.
            prop->set(obj, ValueFromText(prop->kind, node.text()));
        } else if (TBaseObj* sub = prop->object(obj)) {
            // The sub-object belongs to its owner and is filled in place. If the owner has none,
            // the element is passed over.
            readObject(*sub, node);
        }
    }
    // Set even when no value differs from before; a read that ends in an exception does not get
    // here.
    obj.m_IsChanged = true;
}

void ModelXml::Reader::readItems(TBaseObjList& list, const XmlNode& element)
{
    list.m_ListLoading = true;
    const LoadingScope scope { list.m_ListLoading };

    // Reading replaces the old items. They are gone even if the element holds none or the list
    // takes none.
    list.m_items.clear();
    if (!list.NoItems()) {
        const ClassInfo& info = list.ClassType();
        for (XmlNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.type() != XmlNode::Type::Element)
                continue;
            // readProperties has already filled this sub-object, so its element is not an item.
            if (const PropInfo* prop = childProp(info, child.nameId(), child.name()); prop && prop->isObject())
                continue;
            const ClassInfo* itemClass = this->itemClass(list, child.nameId(), child.name());
            // Needed for messages only, so the name is not put together for an item that is
            // accepted.
            auto className
                = [&] { return list.StripPrefix() ? list.ItemPrefix().append(child.name()) : child.name().toString(); };
            if (!itemClass) {
                ReportModelWarning(
                    QStringLiteral("Please Register Class [%1] on BookProj initialization ").arg(className()));
                continue;
            }
            std::unique_ptr<TBaseObj> item = itemClass->create(&list);
            // Asked before the item is filled, so the subtree of an unwanted kind is not read at
            // all.
            if (!list.AcceptsKind(*item)) {
                WriteLog(QStringLiteral("%1 dropped from %2: not an item it holds").arg(className(), list.ClassName()));
                continue;
            }
            readObject(*item, child);
            // A filled item can still be refused, shown by a negative index; the loop then goes on
            // with the next element.
            if (list.AddItem(item) < 0)
                WriteLog(QStringLiteral("%1 dropped from %2: not an item it holds").arg(className(), list.ClassName()));
        }
    }
    list.m_ListChanged = true;
}

// Each call has a Reader of its own, so ids from one document do not meet those of another.
void ModelXml::ReadProperties(TBaseObj& obj, const XmlNode& element) { Reader().readProperties(obj, element); }

void ModelXml::ReadObject(TBaseObj& obj, const XmlNode& element) { Reader().readObject(obj, element); }

} // namespace core
