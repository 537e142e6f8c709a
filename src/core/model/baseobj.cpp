/*
 * Implements what model objects share by working through the property table of their exact class.
 * Copying, access by name and XML all reach the data through PropInfo entries, so a derived class
 * gets them by declaring its properties. Values of differing kinds are converted by way of their
 * text form.
 */
#include "core/model/baseobj.h"

#include "core/model/baseobjlist.h"
#include "core/model/classbuilder.h"
#include "core/model/modelerror.h"
#include "core/model/modelxml.h"
#include "core/model/propvalue.h"
#include "core/model/xmldocument.h"
#include "core/model/xmlelement.h"

namespace core {

const ClassInfo& TBaseObj::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TBaseObj, void>("TBaseObj").build();
    return info;
}

TBaseObj::TBaseObj(TBaseObj* AParent)
    : m_Parent(AParent)
{
}

TBaseObj::~TBaseObj() = default;

void TBaseObj::Changed()
{
    // An object being read also stops reports from its children here, so they do not reach its own
    // parents.
    if (m_Loading)
        return;
    // Set before the handler runs, so the handler already sees IsChanged as true.
    m_IsChanged = true;
    if (m_OnChange)
        m_OnChange(this);
    if (m_Parent)
        m_Parent->Changed();
}

void TBaseObj::Assign(const TBaseObj& Source)
{
    // Copied first, so the Changed() at the end calls the source's handler.
    m_OnChange = Source.m_OnChange;
    const ClassInfo& sourceClass = Source.ClassType();
    for (const PropInfo& prop : ClassType().props) {
        const PropInfo* sourceProp = sourceClass.findProp(prop.name);
        // Source may be of another class; properties it lacks keep their present value here.
        if (!sourceProp)
            continue;
        if (prop.isObject()) {
            TBaseObj* target = prop.object(*this);
            const TBaseObj* source = sourceProp->isObject() ? sourceProp->object(Source) : nullptr;
            if (!target || !source)
                continue;
            // Lists need AssignFrom to take over their items as well; if either side is no list,
            // only properties are copied.
            auto* targetList = dynamic_cast<TBaseObjList*>(target);
            auto* sourceList = dynamic_cast<const TBaseObjList*>(source);
            if (targetList && sourceList)
                targetList->AssignFrom(*sourceList);
            else
                target->Assign(*source);
        } else if (!sourceProp->isObject()) {
            const PropValue value = sourceProp->get(Source);
            // Equal kinds are copied directly, without a detour through text that could alter the
            // value.
            if (sourceProp->kind == prop.kind)
                prop.set(*this, value);
            else
                prop.set(*this, ValueFromText(prop.kind, ValueText(sourceProp->kind, value)));
        }
    }
    Changed();
}

bool TBaseObj::IsDefault(const PropInfo& prop, const QString& valueText) const { return prop.omit.omits(valueText); }

int TBaseObj::IndexInParent() const
{
    const auto* list = dynamic_cast<const TBaseObjList*>(m_Parent);
    return list ? list->IndexOf(this) : -1;
}

void TBaseObj::DeleteSelf()
{
    auto* list = dynamic_cast<TBaseObjList*>(m_Parent);
    if (!list)
        throw ListError(QStringLiteral("List index out of bounds (%1)").arg(-1));
    // Delete frees this object, so nothing here may touch its members afterwards.
    list->Delete(IndexInParent());
}

const PropInfo& TBaseObj::requireProp(QStringView name) const
{
    const PropInfo* prop = ClassType().findProp(name);
    // Sub-objects have no single value, so they are refused with the same error as unknown names.
    if (!prop || prop->isObject())
        throw ModelError(QStringLiteral("%1 has no property %2").arg(ClassName(), name.toString()));
    return *prop;
}

PropValue TBaseObj::PropertyValue(QStringView name) const { return requireProp(name).get(*this); }

void TBaseObj::SetPropertyValue(QStringView name, const PropValue& value)
{
    const PropInfo& prop = requireProp(name);
    // A value whose type does not suit the property's kind is turned into text and parsed as that
    // kind.
    prop.set(*this, Fits(prop.kind, value) ? value : ValueFromText(prop.kind, ValueTextOf(value)));
}

QString TBaseObj::PropertyText(QStringView name) const
{
    const PropInfo& prop = requireProp(name);
    return ValueText(prop.kind, prop.get(*this));
}

void TBaseObj::SetPropertyText(QStringView name, const QString& text)
{
    const PropInfo& prop = requireProp(name);
    prop.set(*this, ValueFromText(prop.kind, text));
}

void TBaseObj::WriteToNode(XmlElement& element) const
{
    XmlElementOutput out(element);
    ModelXml::WriteProperties(*this, out);
}

void TBaseObj::ReadFromNode(const XmlElement& element)
{
    // The temporary document lives until the end of this statement, so it is there for the whole
    // read.
    ModelXml::ReadProperties(*this, XmlDocument::fromElement(element).root());
}

} // namespace core
