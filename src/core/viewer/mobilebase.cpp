/*
 * Describes the common base classes of the mobile viewer's data to the model: each StaticClass
 * ties the attribute names in the file to members and names the base class, so a derived table
 * lists only its own fields. The constructors add just the item prefix that the file roots share.
 */
#include "core/viewer/mobilebase.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& TMBase::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TMBase, TBaseProj>("TMBase").build();
    return info;
}

TMBase::TMBase(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    // Set here once, so the roots derived from TMBase get it before their own constructor bodies
    // run.
    m_ItemPrefix = QStringLiteral("TM");
}

const ClassInfo& TBaseMobile::StaticClass()
{
    static const ClassInfo info = ClassBuilder<TBaseMobile, TMBase>("TBaseMobile")
                                      .int32("page", &TBaseMobile::page, WrittenAlways())
                                      .int32("pagewidth", &TBaseMobile::pagewidth, WrittenAlways())
                                      .int32("pageheight", &TBaseMobile::pageheight, WrittenAlways())
                                      .int32("x", &TBaseMobile::x, WrittenAlways())
                                      .int32("y", &TBaseMobile::y, WrittenAlways())
                                      .int32("width", &TBaseMobile::width, WrittenAlways())
                                      .int32("height", &TBaseMobile::height, WrittenAlways())
                                      .build();
    return info;
}

TBaseMobile::TBaseMobile(TBaseObj* AParent)
    : TMBase(AParent)
{
}

const ClassInfo& TMbasebutton::StaticClass()
{
    // The text given to WrittenUnless has to match the member's initial value in the header. If
    // singlePage started as true while "false" was still left out, a false would be missing from
    // the file and read back as true.
    static const ClassInfo info
        = ClassBuilder<TMbasebutton, TBaseObjList>("TMbasebutton")
              .boolean("visible", &TMbasebutton::visible, WrittenAlways())
              .string("icon", &TMbasebutton::icon, WrittenAlways())
              .boolean("singlePage", &TMbasebutton::singlePage, WrittenUnless(QStringLiteral("false")))
              .boolean("doublePage", &TMbasebutton::doublePage, WrittenUnless(QStringLiteral("false")))
              .boolean("entirePDF", &TMbasebutton::entirePDF, WrittenUnless(QStringLiteral("false")))
              .string("url", &TMbasebutton::url, WrittenUnless(QString()))
              .build();
    return info;
}

TMbasebutton::TMbasebutton(TBaseObj* AParent)
    : TBaseObjList(AParent)
{
}

} // namespace core
