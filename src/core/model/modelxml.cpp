#include "core/model/modelxml.h"

#include "core/model/basecdata.h"
#include "core/model/baseobjlist.h"
#include "core/model/propvalue.h"
#include "core/model/xmlwriter.h"

#include <QMutex>

#include <map>
#include <memory>

namespace core {

namespace {

// Property names are ASCII, so Qt's case folding is the ASCII one here; no lowered copy on every write.
bool IsNodeValue(const PropInfo& prop)
{
    return prop.name.compare(QLatin1String("nodevalue"), Qt::CaseInsensitive) == 0;
}

// A new object of the class: what reading leaves in a property the element does not name. Made once per
// class and kept; null for a class that cannot be made.
const TBaseObj* NewObjectOf(const ClassInfo& info)
{
    static QMutex lock;
    static std::map<const ClassInfo*, std::unique_ptr<TBaseObj>> made;
    const QMutexLocker locker(&lock);
    auto found = made.find(&info);
    if (found == made.end()) {
        std::unique_ptr<TBaseObj> object;
        if (info.create) {
            try {
                object = info.create(nullptr);
            } catch (...) {
                // A class that needs its owner: every value is written.
            }
        }
        found = made.emplace(&info, std::move(object)).first;
    }
    return found->second.get();
}

// A value is left out only when its rule allows it and reading would give that same value back.
// A value its rule never writes stays out whatever reading makes of it; a blank one counts as restored by any
// blank value.
bool Omitted(const TBaseObj& obj, const PropInfo& prop, const QString& text, const TBaseObj* restored)
{
    if (!obj.IsDefault(prop, text))
        return false;
    if (prop.omit.kind == OmitRule::Kind::Always)
        return true;
    if (!restored)
        return false;
    const QString restoredText = ValueText(prop.kind, prop.get(*restored));
    return prop.omit.kind == OmitRule::Kind::Blank ? restoredText.trimmed().isEmpty() : restoredText == text;
}

} // namespace

void ModelXml::WriteProperties(const TBaseObj& obj, XmlOutput& out)
{
    writeProperties(obj, out, NewObjectOf(obj.ClassType()));
}

void ModelXml::writeProperties(const TBaseObj& obj, XmlOutput& out, const TBaseObj* restored)
{
    if (restored && &restored->ClassType() != &obj.ClassType())
        restored = nullptr;
    // The start tag takes every attribute before the first child, wherever the property stands.
    const std::vector<PropInfo>& props = obj.ClassType().props;
    for (const PropInfo& prop : props) {
        if (prop.isObject() || IsNodeValue(prop))
            continue;
        const QString text = ValueText(prop.kind, prop.get(obj));
        if (!Omitted(obj, prop, text, restored))
            out.attribute(prop.xmlName, text);
    }
    const bool cdata = obj.Is<TBaseCData>();
    for (const PropInfo& prop : props) {
        if (prop.isObject()) {
            if (const TBaseObj* sub = prop.object(obj)) {
                // Reading fills the owner's own sub-object, which may start out unlike a new one of its class.
                const TBaseObj* restoredSub = restored ? prop.object(*restored) : nullptr;
                out.startElement(prop.name);
                writeObject(*sub, out, restoredSub ? restoredSub : NewObjectOf(sub->ClassType()));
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
        writeObject(*item, out, NewObjectOf(item->ClassType()));
        out.endElement();
    }
}

void ModelXml::WriteObject(const TBaseObj& obj, XmlOutput& out) { writeObject(obj, out, NewObjectOf(obj.ClassType())); }

void ModelXml::writeObject(const TBaseObj& obj, XmlOutput& out, const TBaseObj* restored)
{
    writeProperties(obj, out, restored);
    if (const auto* list = dynamic_cast<const TBaseObjList*>(&obj))
        WriteItems(*list, out);
}

} // namespace core
