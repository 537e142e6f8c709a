#pragma once

#include "core/model/addnew.h"
#include "core/model/baseproj.h"

// Declares a model property's storage with its getter `Name()` and its plain setter `SetName()` (the setter
// only stores). The macro ends in the member's declaration, so a default follows it:
//
//     PAGEWING_MODEL_FIELD(qint32, pagewidth) = 0;
//
// The table in StaticClass() binds `&Class::m_Name`. Setters with side effects are declared by hand.
#define PAGEWING_MODEL_FIELD(Type, Name)                                                                               \
public:                                                                                                                \
    Type Name() const { return m_##Name; }                                                                             \
    void Set##Name(const Type& value) { m_##Name = value; }                                                            \
                                                                                                                       \
private:                                                                                                               \
    Type m_##Name

// As PAGEWING_MODEL_FIELD, but the setter goes through the class's table, so it notifies as the table says.
#define PAGEWING_NOTIFYING_FIELD(Type, Name)                                                                           \
public:                                                                                                                \
    Type Name() const { return m_##Name; }                                                                             \
    void Set##Name(const Type& value) { SetPropertyValue(QStringLiteral(#Name), core::PropValue(value)); }             \
                                                                                                                       \
private:                                                                                                               \
    Type m_##Name

// An owned sub-object created with its owner (CreateOwned decides its parent); `Name()` gives it.
#define PAGEWING_OWNED_OBJECT(Class, Name)                                                                             \
public:                                                                                                                \
    Class* Name() const { return m_##Name.get(); }                                                                     \
                                                                                                                       \
private:                                                                                                               \
    std::unique_ptr<Class> m_##Name = core::CreateOwned<Class>(this)
