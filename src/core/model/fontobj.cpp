/*
 * Declares the font's four properties and implements its setters. Name, Size and Style are bound
 * to their setters, so a value set through ClassInfo takes the same path as a direct call: an
 * equal one returns at once, a different one is stored and then reported by NotifyListChanged.
 */
#include "core/model/fontobj.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TFontObj::StaticClass()
{
    // Color is bound to its member with no Notify argument, so setting it this way is as silent as
    // SetColor.
    static const ClassInfo info = ClassBuilder<TFontObj, TBaseObjList>("TFontObj")
                                      .string("Name", &TFontObj::Name, &TFontObj::SetName, WrittenAlways())
                                      .int32("Color", &TFontObj::m_Color, WrittenAlways())
                                      .int32("Size", &TFontObj::Size, &TFontObj::SetSize, WrittenAlways())
                                      .uint32("Style", &TFontObj::Style, &TFontObj::SetStyle, WrittenAlways())
                                      .build();
    return info;
}

TFontObj::TFontObj(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

void TFontObj::SetName(const QString& value)
{
    if (m_Name == value)
        return;
    m_Name = value;
    NotifyListChanged();
}

void TFontObj::SetSize(qint32 value)
{
    if (m_Size == value)
        return;
    m_Size = value;
    NotifyListChanged();
}

void TFontObj::SetStyle(quint32 value)
{
    if (m_Style == value)
        return;
    m_Style = value;
    NotifyListChanged();
}

// Clearing subtracts the bit only when it is set, so other bits are never disturbed.
void TFontObj::setBit(quint32 bit, bool on)
{
    // With Style 3, clearing bold gives 3 - 1 = 2; clearing underline finds 0x10 unset and does
    // nothing, where subtracting would wrap below zero.
    if (on)
        SetStyle(m_Style | bit);
    else if (m_Style & bit)
        SetStyle(m_Style - bit);
}

} // namespace core
