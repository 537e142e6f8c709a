#pragma once

#include "core/model/baseobjlist.h"
#include "core/model/xmlelement.h"

#include <QStringList>

#include <memory>

namespace testsupport {

// The names of an element's attributes and child elements, in document order.
QStringList AttributeNames(const core::XmlElement& element);
QStringList ChildNames(const core::XmlElement& element);
const core::XmlElement* FirstChild(const core::XmlElement& element, const QString& name);
// An object written as one element, parsed back into a tree.
std::unique_ptr<core::XmlElement> Written(const core::TBaseObjList& object);

} // namespace testsupport
