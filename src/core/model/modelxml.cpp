#include "core/model/modelxml.h"

#include "core/model/basecdata.h"
#include "core/model/baseobjlist.h"
#include "core/model/classregistry.h"
#include "core/model/modelerror.h"
#include "core/model/modelwarnings.h"
#include "core/model/propvalue.h"
#include "core/model/xmlelement.h"
#include "core/orllog.h"

namespace core {

namespace {

// Attributes of the data files that are written under another name than their property's.
const PropInfo* FindAttributeProp(const ClassInfo& info, const QString& name)
{
    if (const PropInfo* prop = info.findProp(name))
        return prop;
    const QString lower = AsciiLower(name);
    if (lower == QLatin1String("repeat") || lower == QLatin1String("type"))
        return info.findProp(QString(lower + QLatin1String("value")));
    return nullptr;
}

// Property names are ASCII, so Qt's case folding is the ASCII one here; no lowered copy on every write.
bool IsNodeValue(const PropInfo& prop)
{
    return prop.name.compare(QLatin1String("nodevalue"), Qt::CaseInsensitive) == 0;
}

void WriteObjectInto(const TBaseObj& obj, XmlElement& element) { obj.WriteToNode(element); }

void SetNodeValue(TBaseObj& obj, const XmlElement& element)
{
    const PropInfo* prop = obj.ClassType().findProp(u"nodevalue");
    if (!prop || prop->isObject())
        throw ModelError(
            QStringLiteral("%1 holds no text, but the element <%2> has some").arg(obj.ClassName(), element.name()));
    prop->set(obj, ValueFromText(prop->kind, element.text()));
}

} // namespace

void ModelXml::WriteProperties(const TBaseObj& obj, XmlElement& element)
{
    const bool cdata = obj.Is<TBaseCData>();
    for (const PropInfo& prop : obj.ClassType().props) {
        if (prop.isObject()) {
            if (const TBaseObj* sub = prop.object(obj))
                WriteObjectInto(*sub, element.appendElement(prop.name));
            continue;
        }
        const QString text = ValueText(prop.kind, prop.get(obj));
        if (IsNodeValue(prop)) {
            if (cdata)
                element.appendCData(text);
            else if (!text.isEmpty())
                element.appendText(text);
        } else if (!obj.IsDefault(prop, text)) {
            element.setAttribute(prop.xmlName, text);
        }
    }
}

QString ModelXml::ItemElementName(const TBaseObjList& list, const TBaseObj& item)
{
    if (const auto* itemList = dynamic_cast<const TBaseObjList*>(&item); itemList && !itemList->ElementName().isEmpty())
        return itemList->ElementName();
    const QString name = item.ClassName();
    return list.StripPrefix() ? name.mid(list.ItemPrefix().size()) : name;
}

void ModelXml::WriteItems(const TBaseObjList& list, XmlElement& element)
{
    if (list.NoItems())
        return;
    for (const auto& item : list.m_items)
        WriteObjectInto(*item, element.appendElement(ItemElementName(list, *item)));
}

void ModelXml::ReadProperties(TBaseObj& obj, const XmlElement& element)
{
    struct LoadingScope {
        TBaseObj& obj;
        explicit LoadingScope(TBaseObj& o)
            : obj(o)
        {
            obj.m_Loading = true;
        }
        ~LoadingScope() { obj.m_Loading = false; }
    } scope(obj);

    const ClassInfo& info = obj.ClassType();
    const bool takesText = element.isTextElement() && !element.text().trimmed().isEmpty();
    for (const auto& attribute : element.attributes()) {
        const PropInfo* prop = FindAttributeProp(info, attribute.name);
        if (!prop || prop->isObject())
            continue;
        prop->set(obj, ValueFromText(prop->kind, attribute.value));
        if (takesText)
            SetNodeValue(obj, element);
    }
    for (const auto& node : element.nodes()) {
        if (node.type == XmlElement::NodeType::CData) {
            SetNodeValue(obj, element);
            continue;
        }
        if (node.type != XmlElement::NodeType::Element)
            continue;
        const PropInfo* prop = info.findProp(node.element->name());
        if (!prop)
            continue;
        if (!prop->isObject()) {
            prop->set(obj, ValueFromText(prop->kind, node.element->text()));
        } else if (TBaseObj* sub = prop->object(obj)) {
            sub->ReadFromNode(*node.element);
        }
    }
    obj.m_IsChanged = true;
}

void ModelXml::ReadItems(TBaseObjList& list, const XmlElement& element)
{
    struct ListLoadingScope {
        TBaseObjList& list;
        explicit ListLoadingScope(TBaseObjList& l)
            : list(l)
        {
            list.m_ListLoading = true;
        }
        ~ListLoadingScope() { list.m_ListLoading = false; }
    } scope(list);

    list.m_items.clear();
    if (!list.NoItems()) {
        const ClassInfo& info = list.ClassType();
        for (const auto& node : element.nodes()) {
            if (node.type != XmlElement::NodeType::Element)
                continue;
            const XmlElement& child = *node.element;
            if (const PropInfo* prop = info.findProp(child.name()); prop && prop->isObject())
                continue;
            const QString className = list.StripPrefix() ? list.ItemPrefix() + child.name() : child.name();
            const ClassInfo* itemClass = GetModelClass(className);
            if (!itemClass) {
                ReportModelWarning(
                    QStringLiteral("Please Register Class [%1] on BookProj initialization ").arg(className));
                continue;
            }
            std::unique_ptr<TBaseObj> item = itemClass->create(&list);
            if (!list.AcceptsKind(*item)) {
                WriteLog(QStringLiteral("%1 dropped from %2: not an item it holds").arg(className, list.ClassName()));
                continue;
            }
            item->ReadFromNode(child);
            if (list.AddItem(item) < 0)
                WriteLog(QStringLiteral("%1 dropped from %2: not an item it holds").arg(className, list.ClassName()));
        }
    }
    list.m_ListChanged = true;
}

} // namespace core
