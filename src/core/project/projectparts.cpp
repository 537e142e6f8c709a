/*
 * Describes the three project parts to the model layer. Each StaticClass names the class's base
 * and ties field names to member pointers, and every entry is registered as always written and
 * always notifying. A field added to one of these classes needs an entry here as well, with the
 * builder call that fits its type.
 */
#include "core/project/projectparts.h"

#include "core/book/book.h"
#include "core/model/classbuilder.h"

namespace core {

namespace {

// Shared by the entries of all three tables, so that they keep the same notification mode.
constexpr Notify Always = Notify::ListAlways;

} // namespace

const ClassInfo& TMyFont::StaticClass()
{
    // Built on the first call, once even if several threads arrive together, and kept until the
    // program ends, so the returned reference stays valid. The second template argument has to
    // follow the base class in the declaration.
    static const ClassInfo info = ClassBuilder<TMyFont, TFontObj>("TMyFont")
                                      .string("Text", &TMyFont::m_Text, WrittenAlways(), Always)
                                      .string("Url", &TMyFont::m_Url, WrittenAlways(), Always)
                                      .build();
    return info;
}

// TLogo inherits this constructor, so a new logo also starts with DefaultBookTitle as its text.
TMyFont::TMyFont(TBaseObj* AParent)
    : TFontObj(AParent)
    , m_Text(DefaultBookTitle)
{
}

const ClassInfo& TLogo::StaticClass()
{
    // Text and Url are not repeated, since TMyFont is named as the base and registers them.
    static const ClassInfo info = ClassBuilder<TLogo, TMyFont>("TLogo")
                                      .boolean("UseLogo", &TLogo::m_UseLogo, WrittenAlways(), Always)
                                      .boolean("UseImage", &TLogo::m_UseImage, WrittenAlways(), Always)
                                      .string("ImagePath", &TLogo::m_ImagePath, WrittenAlways(), Always)
                                      .int32("ImageTrans", &TLogo::m_ImageTrans, WrittenAlways(), Always)
                                      .int32("BackColor", &TLogo::m_BackColor, WrittenAlways(), Always)
                                      .int32("Width", &TLogo::m_Width, WrittenAlways(), Always)
                                      .int32("Height", &TLogo::m_Height, WrittenAlways(), Always)
                                      .string("Target", &TLogo::m_Target, WrittenAlways(), Always)
                                      .build();
    return info;
}

const ClassInfo& TBackgd::StaticClass()
{
    // The colours are int64 here but int32 in TLogo, following the member types.
    static const ClassInfo info = ClassBuilder<TBackgd, TBaseProj>("TBackgd")
                                      .boolean("UseBackImg", &TBackgd::m_UseBackImg, WrittenAlways(), Always)
                                      .int64("BackColor1", &TBackgd::m_BackColor1, WrittenAlways(), Always)
                                      .int64("BackColor2", &TBackgd::m_BackColor2, WrittenAlways(), Always)
                                      .ansiString("ColorStyle", &TBackgd::m_ColorStyle, WrittenAlways(), Always)
                                      .string("ImagePath", &TBackgd::m_ImagePath, WrittenAlways(), Always)
                                      .ansiString("ImageStyle", &TBackgd::m_ImageStyle, WrittenAlways(), Always)
                                      .int32("TransParent", &TBackgd::m_TransParent, WrittenAlways(), Always)
                                      .int32("AType", &TBackgd::m_AType, WrittenAlways(), Always)
                                      .build();
    return info;
}

} // namespace core
