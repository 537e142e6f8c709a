/*
 * Gathers what the main window needs to know about one open project into a single object. Simple
 * settings are fields of TProject itself, while the book, fonts, logo, background, bookmarks,
 * playlist and bookcase are sub-objects it owns through unique_ptr. Changes to settings end in
 * NotifyListChanged, which is also what Change and replace call, so one notification path carries
 * the modified state. The book and the three plain model fields stay off that path: they can be
 * set while a project is opened or created without marking it modified.
 */
#pragma once

#include "core/book/bookcase.h"
#include "core/book/book.h"
#include "core/book/bookmarks.h"
#include "core/book/playlist.h"
#include "core/project/projectparts.h"

#include <QStringList>

namespace core {

// One open project: the book and every setting of the main window, in the user's terms (project.xml).
// A setter marks the project modified only when the value changes, except where noted.
class TProject : public TBaseProj {
    // TMyFont, TLogo and TBackgd use the same macro and pair it with a StaticClass that registers
    // their fields by name. Declaring a field and registering it are separate steps, so a setting
    // added to a class needs both to be seen by code that works through the class info.
    PAGEWING_MODEL_CLASS(TProject)
public:
    // Explicit, so that a TBaseObj pointer never turns into a project by silent conversion;
    // without an argument the project has no parent.
    explicit TProject(TBaseObj* AParent = nullptr);

    // Marks the project modified.
    void Change() { NotifyListChanged(); }
    // The pages of all chapters of the book.
    int GetPageCount() const;

    // Store only: they never mark the project modified.
    PAGEWING_OWNED_OBJECT(TBookEx, book);
    // Code that sets one of these three and wants the project marked modified has to call Change
    // itself.
    PAGEWING_MODEL_FIELD(bool, IsQuick) = false;
    PAGEWING_MODEL_FIELD(QString, QuickFile);
    PAGEWING_MODEL_FIELD(QString, ProjectName);

    PAGEWING_NOTIFYING_FIELD(QString, DefaultName);
    PAGEWING_NOTIFYING_FIELD(QString, SearchOrder);
    // Editing the font in place does not pass through SetMyFont; the font's own setters report
    // those changes. SetMyFont is for exchanging the whole object.
    PAGEWING_OWNED_OBJECT(TMyFont, MyFont);
    PAGEWING_NOTIFYING_FIELD(QString, Google);
    PAGEWING_NOTIFYING_FIELD(bool, UseMiniMode) = false;
    PAGEWING_NOTIFYING_FIELD(bool, UsePSW) = false;
    // The default pair is 400 by 300. Width and height are independent fields, so giving both a
    // new value raises two notifications.
    PAGEWING_NOTIFYING_FIELD(qint32, MiniWidth) = 400;
    PAGEWING_NOTIFYING_FIELD(qint32, MiniHeight) = 300;
    PAGEWING_NOTIFYING_FIELD(QString, PSW);
    PAGEWING_NOTIFYING_FIELD(qint32, StartPage) = 1;
    PAGEWING_OWNED_OBJECT(TBackgd, Backgd);
    PAGEWING_NOTIFYING_FIELD(bool, UseFlipSound) = true;
    PAGEWING_NOTIFYING_FIELD(bool, UseBackSound) = false;
    PAGEWING_NOTIFYING_FIELD(bool, UseSingleSound) = false;
    PAGEWING_NOTIFYING_FIELD(QString, BackSoundPath);
    PAGEWING_NOTIFYING_FIELD(bool, IsRight2Left) = false;
    PAGEWING_NOTIFYING_FIELD(bool, IsFastene) = false;
    // 0 soft, 1 stiff, another value leaves the pages as they are.
    PAGEWING_NOTIFYING_FIELD(qint32, IsHardCover) = 0;
    // An integer like IsHardCover, despite the prefix: converting it to bool would lose the values
    // other than 0 and 1. IsLandScape and IsOpenBook below are integers too.
    PAGEWING_NOTIFYING_FIELD(qint32, IsHardPage) = 0;
    PAGEWING_NOTIFYING_FIELD(bool, IsAnimate) = true;
    PAGEWING_NOTIFYING_FIELD(bool, IsCenterBook) = true;
    PAGEWING_NOTIFYING_FIELD(qint32, IsLandScape) = 0;
    // Start mode 0, 1 or 2 (the book's start page).
    PAGEWING_NOTIFYING_FIELD(qint32, IsOpenBook) = 1;
    PAGEWING_NOTIFYING_FIELD(QString, DragArea);
    PAGEWING_NOTIFYING_FIELD(double, FlipSpeed) = 3;
    PAGEWING_NOTIFYING_FIELD(double, PageThick) = 0.1;
    // 13421772 is 0xCCCCCC, a light grey. Its three bytes are equal, so this default looks the
    // same in RGB and BGR order; other colours do not.
    PAGEWING_NOTIFYING_FIELD(qint64, SpineColor) = 13421772;
    // The default is below zero, so a negative value is ordinary here and cannot serve as a marker
    // for "not set".
    PAGEWING_NOTIFYING_FIELD(double, Curvature) = -0.5;
    // RGB.
    PAGEWING_NOTIFYING_FIELD(qint64, PageBackColor) = 13421772;
    // In tenths: 0 opaque to 10 transparent.
    PAGEWING_NOTIFYING_FIELD(qint64, PageTranColor) = 0;
    PAGEWING_NOTIFYING_FIELD(double, FoldLine) = 0.5;
    PAGEWING_NOTIFYING_FIELD(qint32, Loaded) = 22;
    PAGEWING_NOTIFYING_FIELD(QString, ZoomStep);
    PAGEWING_NOTIFYING_FIELD(bool, UseReflection) = false;
    // Percent.
    PAGEWING_NOTIFYING_FIELD(qint32, RefTransparent) = 25;
    PAGEWING_NOTIFYING_FIELD(double, RefOffset) = 0;
    PAGEWING_NOTIFYING_FIELD(bool, IsAutoPlay) = false;
    PAGEWING_NOTIFYING_FIELD(bool, IsRepeat) = false;
    PAGEWING_NOTIFYING_FIELD(double, DurationPlay) = 0;
    PAGEWING_OWNED_OBJECT(TLogo, Logo);
    PAGEWING_NOTIFYING_FIELD(QString, Preloader);
    PAGEWING_NOTIFYING_FIELD(QString, LoadText);
    PAGEWING_NOTIFYING_FIELD(QString, PowerBy);
    PAGEWING_NOTIFYING_FIELD(QString, NavigationStyle);
    PAGEWING_NOTIFYING_FIELD(QString, ButtonStyle);
    PAGEWING_NOTIFYING_FIELD(bool, ShowCover) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowPreNext) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowPlayStop) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowScreen) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowToc) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowZoom) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowBookmark) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowDownload) = true;
    PAGEWING_NOTIFYING_FIELD(QString, DownloadUrl);
    PAGEWING_NOTIFYING_FIELD(bool, ShowText) = true;
    // The only Show flag of this class that starts false; ShowAbout, ShowDraw and ShowLang further
    // down start true like the others.
    PAGEWING_NOTIFYING_FIELD(bool, ShowSlider) = false;
    PAGEWING_NOTIFYING_FIELD(bool, ShowShare) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowPrint) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowZoomBar) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowSearch) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowSearchBox) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowMusic) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowThumbnail) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowExit) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowBookCase) = true;
    PAGEWING_NOTIFYING_FIELD(double, ButtonScale) = 0;
    PAGEWING_NOTIFYING_FIELD(QString, IntroMovie);

public:
    // Kept in memory only: never written, read or copied.
    QStringList IntroText() const { return m_IntroText; }
    void SetIntroText(const QStringList& value);

    PAGEWING_NOTIFYING_FIELD(QString, IntroEffect);
    PAGEWING_OWNED_OBJECT(TFontObj, FontObj);
    PAGEWING_NOTIFYING_FIELD(QString, Scene);
    PAGEWING_OWNED_OBJECT(Tbookmarks, Bookmarks);
    PAGEWING_NOTIFYING_FIELD(bool, ShowAbout) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowDraw) = true;
    PAGEWING_NOTIFYING_FIELD(bool, ShowLang) = true;
    PAGEWING_NOTIFYING_FIELD(bool, UseGradient) = false;
    PAGEWING_NOTIFYING_FIELD(double, Edge) = 1;
    PAGEWING_NOTIFYING_FIELD(qint64, EdgeColor) = 13421772;
    // Group and name are set one after the other, so between the two calls the new group stands
    // beside the old name, and a listener may be notified in that state.
    PAGEWING_NOTIFYING_FIELD(QString, TemplateGroup) = QStringLiteral("float");
    PAGEWING_NOTIFYING_FIELD(QString, TemplateName) = QStringLiteral("normal");
    PAGEWING_NOTIFYING_FIELD(QString, ExeTitle);
    PAGEWING_NOTIFYING_FIELD(QString, HtmlTitle);
    PAGEWING_NOTIFYING_FIELD(QString, HtmlKeywords);
    PAGEWING_NOTIFYING_FIELD(QString, HtmlDescription);
    PAGEWING_NOTIFYING_FIELD(QString, HtmlScript);
    PAGEWING_OWNED_OBJECT(Tplaylist, Playlist);
    PAGEWING_OWNED_OBJECT(TBookcase, BookCase);
    // The four sizes start at 0, so code that divides by one of them or derives a ratio has to
    // handle 0 first.
    PAGEWING_NOTIFYING_FIELD(qint32, PageWidth) = 0;
    PAGEWING_NOTIFYING_FIELD(qint32, PageHeight) = 0;
    PAGEWING_NOTIFYING_FIELD(qint32, CoverWidth) = 0;
    PAGEWING_NOTIFYING_FIELD(qint32, CoverHeight) = 0;
    // Codes and display names of the content languages, comma-separated.
    PAGEWING_NOTIFYING_FIELD(QString, Langs) = QStringLiteral("en");
    // Holds one name by default, to go with the single code in Langs. Extending only one of the
    // two lists would leave a code without a name or a name without a code.
    PAGEWING_NOTIFYING_FIELD(QString, LangHints) = QStringLiteral("English");
    // The code list the book's `lang` gets.
    PAGEWING_NOTIFYING_FIELD(QString, BookLangs) = QStringLiteral("en,jp,fr,de,ar");

public:
    // Replacing a sub-object frees the old one. The book only stores; Logo marks the project modified when
    // it is another object; the others always do.
    void Setbook(std::unique_ptr<TBookEx> value) { m_book = std::move(value); }
    void SetMyFont(std::unique_ptr<TMyFont> value) { replace(m_MyFont, std::move(value)); }
    void SetBackgd(std::unique_ptr<TBackgd> value) { replace(m_Backgd, std::move(value)); }
    // Does not go through replace, which notifies without comparing the new object with the held
    // one.
    void SetLogo(std::unique_ptr<TLogo> value);
    void SetFontObj(std::unique_ptr<TFontObj> value) { replace(m_FontObj, std::move(value)); }
    void SetBookmarks(std::unique_ptr<Tbookmarks> value) { replace(m_Bookmarks, std::move(value)); }
    void SetPlaylist(std::unique_ptr<Tplaylist> value) { replace(m_Playlist, std::move(value)); }
    void SetBookCase(std::unique_ptr<TBookcase> value) { replace(m_BookCase, std::move(value)); }

private:
    // Stores first and notifies second, so whatever the notification runs already finds the new
    // object in the slot. The assignment destroys the previous object, which leaves raw pointers
    // to it dangling. A null value is stored and notified like any other.
    template <class C> void replace(std::unique_ptr<C>& slot, std::unique_ptr<C> value)
    {
        slot = std::move(value);
        NotifyListChanged();
    }

    QStringList m_IntroText;
};

} // namespace core
