/*
 * Registers bookmarks and their list, and keeps the content of a bookmark in step with its title.
 * The title is reached through a getter and a setter, the other fields directly.
 */
#include "core/book/bookmarks.h"

#include "core/model/classbuilder.h"

namespace core {

const ClassInfo& Tbookmark::StaticClass()
{
    // Binding title to Settitle() means that setting it through the table replaces content too. A
    // content that is to differ must be set after the title.
    static const ClassInfo info = ClassBuilder<Tbookmark, TBaseObjList>("Tbookmark")
                                      .ansiString("title", &Tbookmark::title, &Tbookmark::Settitle, WrittenAlways())
                                      .int32("page", &Tbookmark::m_page, WrittenAlways())
                                      .uint32("color", &Tbookmark::m_color, WrittenAlways())
                                      .ansiString("content", &Tbookmark::m_content, WrittenAlways())
                                      .build();
    return info;
}

void Tbookmark::Settitle(const QString& value)
{
    // After Settitle("Intro") both texts are "Intro"; setting content to "Notes" then leaves the
    // title alone.
    m_title = value;
    m_content = value;
}

const ClassInfo& Tbookmarks::StaticClass()
{
    static const ClassInfo info = ClassBuilder<Tbookmarks, TBaseProj>("Tbookmarks").build();
    return info;
}

Tbookmarks::Tbookmarks(TBaseObj* AParent)
    : TBaseProj(AParent)
{
    SetRootName(QStringLiteral("bookmarks"));
    m_ItemKind = &Tbookmark::StaticClass();
}

Tbookmark* Tbookmarks::AddBookmark() { return AddNewItem<Tbookmark>(*this); }

} // namespace core
