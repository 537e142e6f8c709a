/*
 * Describes the About window to the model layer: its size and title are fields written even at
 * their defaults, 400 by 300 included, and its contents are an owned object.
 */
#include "core/book/window.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TKwindow::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TKwindow, TBaseProj>("TKwindow")
                                      .object("wincontents", &TKwindow::m_wincontents)
                                      .int32("height", &TKwindow::m_height, WrittenAlways())
                                      .int32("width", &TKwindow::m_width, WrittenAlways())
                                      .ansiString("title", &TKwindow::m_title, WrittenAlways())
                                      .build();
    return info;
}

TKwindow::TKwindow(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // The contents hang on wincontents, not on an item list.
    m_NoItems = true;
}

} // namespace core
