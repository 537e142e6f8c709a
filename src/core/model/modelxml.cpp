#include "core/model/modelxml.h"

#include "core/model/basecdata.h"
#include "core/model/baseobjlist.h"
#include "core/model/propvalue.h"
#include "core/model/xmlwriter.h"

namespace core {

namespace {

// Property names are ASCII, so Qt's case folding is the ASCII one here; no lowered copy on every write.
bool IsNodeValue(const PropInfo& prop)
{
    return prop.name.compare(QLatin1String("nodevalue"), Qt::CaseInsensitive) == 0;
}

} // namespace

void ModelXml::WriteProperties(const TBaseObj& obj, XmlOutput& out)
{
    // The start tag takes every attribute before the first child, wherever the property stands.
    const std::vector<PropInfo>& props = obj.ClassType().props;
    for (const PropInfo& prop : props) {
        if (prop.isObject() || IsNodeValue(prop))
            continue;
        const QString text = ValueText(prop.kind, prop.get(obj));
        if (!obj.IsDefault(prop, text))
            out.attribute(prop.xmlName, text);
    }
    const bool cdata = obj.Is<TBaseCData>();
    for (const PropInfo& prop : props) {
        if (prop.isObject()) {
            if (const TBaseObj* sub = prop.object(obj)) {
                out.startElement(prop.name);
                WriteObject(*sub, out);
                out.endElement();
            }
        } else if (IsNodeValue(prop)) {
            const QString text = ValueText(prop.kind, prop.get(obj));
            if (cdata)
                out.cdata(text);
            else if (!text.isEmpty())
                out.characters(text);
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

void ModelXml::WriteItems(const TBaseObjList& list, XmlOutput& out)
{
    if (list.NoItems())
        return;
    for (const auto& item : list.m_items) {
        out.startElement(ItemElementName(list, *item));
        WriteObject(*item, out);
        out.endElement();
    }
}

void ModelXml::WriteObject(const TBaseObj& obj, XmlOutput& out)
{
    WriteProperties(obj, out);
    if (const auto* list = dynamic_cast<const TBaseObjList*>(&obj))
        WriteItems(*list, out);
}

} // namespace core
