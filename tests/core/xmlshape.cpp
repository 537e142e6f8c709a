/*
 * Small helpers that reduce an element tree to lists of names or a single child, so that tests can
 * compare its shape.
 */
#include "xmlshape.h"

namespace testsupport {

QStringList AttributeNames(const core::XmlElement& element)
{
    QStringList names;
    for (const auto& attribute : element.attributes())
        names << attribute.name;
    return names;
}

QStringList ChildNames(const core::XmlElement& element)
{
    QStringList names;
    for (const auto& node : element.nodes()) {
        if (node.element)
            names << node.element->name();
    }
    return names;
}

const core::XmlElement* FirstChild(const core::XmlElement& element, const QString& name)
{
    // Looks at direct children only. Text and CDATA nodes have no element and are passed over. The
    // returned pointer still belongs to the tree, so it must not outlive it.
    for (const auto& node : element.nodes()) {
        if (node.element && node.element->name() == name)
            return node.element.get();
    }
    return nullptr;
}

std::unique_ptr<core::XmlElement> Written(const core::TBaseObjList& object)
{
    return core::XmlElement::parse(object.GetXml().toUtf8());
}

} // namespace testsupport
