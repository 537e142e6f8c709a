#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace core {
class TProject;
}

namespace preview {

class TFlashAdapter;

// The colour pickers give screen colours; the project keeps them as 0xRRGGBB, which the viewer reads as is.
qint64 ProjectColorOf(const QColor& colour);
QColor ColorOfProject(qint64 colour);

// What the settings need of the main window beyond the adapter. Unset calls do nothing.
struct SettingsEffects {
    // book.xml and layout.xml from the settings, then the design movie reloaded.
    std::function<void()> RebuildLayoutXml;
    std::function<void()> ReloadDesignMovie;
    std::function<void()> ApplyLandscapeToPages;
};

// The book settings without widgets: each change of a settings control stores its project value and tells the
// preview, as the panel's handlers do. Values a control must show back (a corrected number, a label) are
// returned. Nothing is sent while the adapter is muted; project values are still written.
class BookSettings {
public:
    BookSettings(core::TProject& project, TFlashAdapter& adapter, SettingsEffects effects = {});

    core::TProject& Project() const { return m_project; }
    TFlashAdapter& Adapter() const { return m_adapter; }

    // The regular controls, by name: a check box, a number box, a text box or a colour box, each storing one
    // value and making one request. False for a name that is no such control.
    static const QStringList& CheckBoxes();
    static const QStringList& NumberBoxes();
    static const QStringList& TextBoxes();
    static const QStringList& ColorBoxes();
    bool SetChecked(const QString& control, bool checked);
    bool SetNumber(const QString& control, double value);
    bool SetText(const QString& control, const QString& text);
    bool SetColor(const QString& control, const QColor& colour);
    // The value a regular control shows for the project.
    bool Checked(const QString& control) const;
    double Number(const QString& control) const;
    QString Text(const QString& control) const;
    QColor Color(const QString& control) const;

    void SetMagazineName(const QString& text);
    // After the font dialog changed the title font.
    void TitleFontEdited();
    void SetMiniMode(bool on, double width, double height);
    void SetMiniWidth(double width);
    void SetMiniHeight(double height);
    void SetUsePassword(bool on);
    void SetPassword(const QString& text);
    // A page above the page count becomes the page count; the page shown is returned.
    int SetPasswordStartPage(double page);
    // The background radio buttons and the second-colour box.
    void SetBackgroundKind(bool image, bool useSecondColor);
    // What those controls show, for the pushes that follow; nothing stored or sent.
    void ShowBackgroundKind(bool image, bool useSecondColor)
    {
        m_image = image;
        m_useSecondColor = useSecondColor;
    }
    void SetColorStyle(const QString& value);
    void SetBackgroundImage(const QString& path);
    void SetImageStyle(const QString& style);
    // Returns the label, position × 10 "%".
    QString SetImageOpacity(int position, int maximum);
    void SetBackSound(bool on);
    void SetRightToLeft(bool on);
    // Check states 0 off, 1 on (a greyed box is made checked before it comes here).
    void SetHardCover(int state);
    void SetHardPage(int state);
    void SetLandscape(int state);
    void SetOpenBook(bool on);
    // 1 becomes 2 (0 loads every page); the value shown is returned.
    int SetLoadedPages(int pages);
    // Returns the label, the position "%".
    QString SetReflectionTransparency(int position);
    void SetPageTransparency(int position);
    void SetSearchOrder(bool rightToLeft);
    void SetUseLogo(bool on);
    // A logo width or height that is no whole number keeps the last value (false).
    bool SetLogoWidth(const QString& text);
    bool SetLogoHeight(const QString& text);
    void SetLogoUrl(const QString& url);
    void SetLogoTransparency(int position);
    void SetLogoTarget(const QString& value);
    // The picture is copied into the work folder, fitted into 100 × 100; an old copy is deleted only when it
    // lies in the work folder's pictures. Muted, only the logo is pushed. False when nothing changed.
    bool SetLogoPicture(const QString& path);
    // Copies the preloader movie `<preloaderFolder>/<name>.swf` (else bookcase.swf) over the work folder's
    // book.swf. False when neither exists or the copy failed (logged).
    bool SetPreloader(const QString& name, const QString& preloaderFolder);
    void SetDownloadUrl(const QString& url);
    // One of the toolbar check boxes: its Show property, then each of its buttons in buttoncfg.xml with one
    // request each. False for an unknown box or a configuration that could not be written.
    bool SetToolbarBox(const QString& box, bool on);
    static const QStringList& ToolbarBoxes();
    bool ToolbarBoxChecked(const QString& box) const;
    // The toolbar boxes of a project from a buttoncfg.xml that another project wrote (a published book's): a
    // box is checked when its first button shows. An unreadable file changes nothing (logged).
    static void ReadToolbarBoxes(core::TProject& project, const QString& buttonCfgFile);

    // Composite pushes, each marking the project changed first.
    void PushBackground();
    // Only with pages: sounds.xml from the playlist and the first chapter's bgsound, through book.xml.
    void PushBackSound();
    void PushPassword();
    void PushLogo();
    void PushPageBack();

private:
    core::TProject& m_project;
    TFlashAdapter& m_adapter;
    SettingsEffects m_effects;
    // The background kind the radio buttons and the second-colour box make.
    bool m_image = false;
    bool m_useSecondColor = false;
};

} // namespace preview
