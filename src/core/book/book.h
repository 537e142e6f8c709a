/*
 * Holds the settings and chapters of a book, with the value each setting has at creation. Most
 * settings are plain fields made by a macro; dragspeed is written out because its setter corrects
 * the value. Chapters are list items added and fetched through typed helpers, while the background
 * and the bookmarks are objects the book owns for its whole life. A field becomes an attribute
 * only through its entry in TBook::StaticClass(), so a new setting needs both places.
 */
#pragma once

#include "core/book/asulbox.h"
#include "core/book/bookmarks.h"
#include "core/book/chapter.h"

namespace core {

// The title a new book and a new project's font text carry.
inline const QString DefaultBookTitle = QStringLiteral("Pagewing Book");

// The book as the viewer sees it: the book-wide viewer settings and the chapters (book.xml, and the element
// "book" of project.xml). Colours are RGB, `bgcolor` ARGB.
class TBook : public TBaseProj {
    PAGEWING_MODEL_CLASS(TBook)
public:
    explicit TBook(TBaseObj* AParent = nullptr);

    // The new chapter belongs to the book's list; the returned pointer is for filling it in and
    // must not be deleted by the caller.
    Tchapter* AddChapter() { return AddNewItem<Tchapter>(*this); }
    Tchapter* GetChapter(int Index) const { return ItemAs<Tchapter>(Index); }

    // For a field named title the macro gives the member m_title, the name that the attribute
    // table refers to. Renaming a field therefore means changing its table entry too, though the
    // attribute text there can stay as it is.
    PAGEWING_MODEL_FIELD(QString, title) = DefaultBookTitle;
    PAGEWING_MODEL_FIELD(QString, plugins);
    PAGEWING_MODEL_FIELD(qint32, pagewidth) = 0;
    PAGEWING_MODEL_FIELD(qint32, pageheight) = 0;
    PAGEWING_MODEL_FIELD(QString, errorlevel) = QStringLiteral("NONE");
    // In hexadecimal 13421772 is CCCCCC, which leaves the alpha byte of this ARGB value at 0. The
    // text in the attribute table, 4291611852, is FFCCCCCC: the same grey with the alpha byte at
    // 255. The two differ as numbers, so a new book writes bgcolor.
    PAGEWING_MODEL_FIELD(qint64, bgcolor) = 13421772;
    PAGEWING_MODEL_FIELD(QString, searchindex);
    PAGEWING_MODEL_FIELD(double, stiffskew) = 1;
    PAGEWING_MODEL_FIELD(double, foldfx) = 0.5;
    // The settings that name a folder, such as this one, langpath and sndpath, end in a slash,
    // while toc, bookcase, layout, buttoncfg and about name a whole file. Keep that form when
    // setting them.
    PAGEWING_MODEL_FIELD(QString, guipath) = QStringLiteral("files/gui/");
    PAGEWING_MODEL_FIELD(QString, asulextension) = QStringLiteral("xml");
    PAGEWING_MODEL_FIELD(bool, bggradient) = true;
    PAGEWING_MODEL_FIELD(bool, centercovers) = true;
    PAGEWING_MODEL_FIELD(bool, cornerhint) = true;
    PAGEWING_MODEL_FIELD(bool, cornerhintonlyonce) = true;
    PAGEWING_MODEL_FIELD(bool, fadein) = false;
    PAGEWING_MODEL_FIELD(bool, elementsfadein) = true;
    PAGEWING_MODEL_FIELD(bool, handcursor) = false;
    PAGEWING_MODEL_FIELD(bool, ignoresyslang) = false;
    PAGEWING_MODEL_FIELD(QString, lang) = QStringLiteral("en");
    PAGEWING_MODEL_FIELD(QString, langpath) = QStringLiteral("files/langs/");
    PAGEWING_MODEL_FIELD(QString, flagpath) = QStringLiteral("files/flags/");
    PAGEWING_MODEL_FIELD(bool, ltr) = true;
    PAGEWING_MODEL_FIELD(bool, navbarbehindbook) = false;
    PAGEWING_MODEL_FIELD(bool, pagesounds) = true;
    PAGEWING_MODEL_FIELD(double, pagethickness) = 0.1;
    PAGEWING_MODEL_FIELD(QString, pluginpath) = QStringLiteral("files/plugins/");
    // Longer by "gal(30)" than the text at which the attribute is omitted, so a new book writes
    // its priorities in full.
    PAGEWING_MODEL_FIELD(QString, priorities) = QStringLiteral("vid(20); snd(15); area(5); nav(5); txt(5); gal(30)");
    PAGEWING_MODEL_FIELD(bool, reflection) = false;
    PAGEWING_MODEL_FIELD(double, reflectionalpha) = 0.25;
    PAGEWING_MODEL_FIELD(bool, reflectionfade) = false;
    PAGEWING_MODEL_FIELD(double, reflectionoffset) = 0;
    PAGEWING_MODEL_FIELD(bool, reflectionskip) = false;
    PAGEWING_MODEL_FIELD(double, shadows) = 0.25;
    PAGEWING_MODEL_FIELD(QString, sndpath) = QStringLiteral("files/snd/");

public:
    // Written by hand, since the setter has a rule to keep. Its test is value > 0, which is false
    // for NaN as well, so NaN also ends up as 0.25; 0.1 is stored as it is, and there is no upper
    // limit.
    double dragspeed() const { return m_dragspeed; }
    // A value not greater than 0 stores 0.25.
    void Setdragspeed(double value) { m_dragspeed = value > 0 ? value : 0.25; }

    PAGEWING_MODEL_FIELD(QString, dragarea) = QStringLiteral("top,middle,bottom");
    PAGEWING_MODEL_FIELD(QString, password);
    PAGEWING_MODEL_FIELD(qint32, pwstart) = 0;
    // Unsigned and without an alpha byte, unlike bgcolor. The start value equals the omitted text,
    // so a new book does not write it; the same holds for edgecolor.
    PAGEWING_MODEL_FIELD(quint32, spinecolor) = 13421772;
    PAGEWING_MODEL_FIELD(double, spinecurvature) = -0.5;
    PAGEWING_MODEL_FIELD(double, edgeperspective) = 1;
    PAGEWING_MODEL_FIELD(quint32, edgecolor) = 13421772;
    PAGEWING_MODEL_FIELD(qint32, startpage) = 1;
    PAGEWING_MODEL_FIELD(QString, thumbloadtext) = QStringLiteral("Loading");
    PAGEWING_MODEL_FIELD(bool, zoomdoubleclick) = false;
    PAGEWING_MODEL_FIELD(double, zoommaxscale) = 2;
    PAGEWING_MODEL_FIELD(double, zoomminscale) = 0.1;
    PAGEWING_MODEL_FIELD(QString, zoomsnap) = QStringLiteral("0.25, 0.5, 1, 2, 4, 8");
    PAGEWING_MODEL_FIELD(QString, zoomstep);
    PAGEWING_MODEL_FIELD(bool, slidestart) = false;
    PAGEWING_MODEL_FIELD(double, slidedelay) = 3;
    PAGEWING_MODEL_FIELD(bool, sliderepeat) = false;
    PAGEWING_MODEL_FIELD(qint32, maxloaded) = 22;
    PAGEWING_MODEL_FIELD(QString, toc) = QStringLiteral("files/data/toc.xml");
    PAGEWING_MODEL_FIELD(QString, bookcase) = QStringLiteral("files/data/bookcase.xml");
    PAGEWING_MODEL_FIELD(QString, download);
    PAGEWING_MODEL_FIELD(QString, searchorder) = QStringLiteral("ltr");
    PAGEWING_MODEL_FIELD(bool, minimode) = true;
    PAGEWING_MODEL_FIELD(qint32, miniwidth) = 400;
    PAGEWING_MODEL_FIELD(qint32, miniheight) = 300;
    // Must be there before the constructor body of TBook runs, which adds the first box to it.
    // Change its content and not the object, as with the bookmarks below.
    PAGEWING_OWNED_OBJECT(Tbackground, background);
    PAGEWING_OWNED_OBJECT(Tbookmarks, bookmarks);
    PAGEWING_MODEL_FIELD(QString, layout) = QStringLiteral("files/data/layout.xml");
    PAGEWING_MODEL_FIELD(QString, buttoncfg) = QStringLiteral("files/data/buttoncfg.xml");
    PAGEWING_MODEL_FIELD(QString, about) = QStringLiteral("files/data/about.xml");
    // A check text of the page size, set by import and publishing.
    PAGEWING_MODEL_FIELD(QString, abc);

private:
    // Greater than 0 at all times: it starts at 0.25 and changes only in Setdragspeed(). The start
    // value is also the omitted one, so a new book writes no dragspeed.
    double m_dragspeed = 0.25;
};

// The book as a project holds it: the same class under the name project files use.
class TBookEx : public TBook {
    // Gives the class a table and a name of its own, which is all that sets it apart from TBook.
    // Settings belong in TBook, so that book.xml and project.xml keep the same ones.
    PAGEWING_MODEL_CLASS(TBookEx)
public:
    using TBook::TBook;
};

} // namespace core
