#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace core {
class TBackgd;
class TFlashParamMerger;
class TLogo;
class TMyFont;
} // namespace core

namespace preview {

// What the adapter needs of a Flash control: the movie it plays and one external-interface call. The main
// window hands over its Flash host through this, so the adapter stays free of widgets.
class FlashControl {
public:
    virtual ~FlashControl() = default;
    virtual QString Movie() const = 0;
    // Sends one request; false with the reason when no movie took it (nothing is thrown).
    virtual bool CallFunction(const QString& request, QString* error) = 0;
};

// Pushes the book settings to the live book movie of the design preview, one `as_bookprop` request per
// setting, so that the preview follows without a reload. Colours come as the project stores them unless a
// setter says otherwise; numbers are written with "." whatever the locale. A request the control refuses
// (no movie loaded) is logged and dropped. Main thread only.
class TFlashAdapter {
public:
    // The control is not owned; null unbinds.
    void Bind(FlashControl* control) { m_control = control; }
    FlashControl* Bound() const { return m_control; }
    // While muted nothing is built or sent.
    void SetMute(bool mute) { m_mute = mute; }
    bool Muted() const { return m_mute; }
    // Tells the movie of `control` (not necessarily the bound one) to release itself before it is unloaded;
    // nothing is sent when its movie names no existing file.
    void Dispose(FlashControl& control);

    // "booktitle" with the text, then "title" with the title element of the viewer's layout.
    void SetBookTitle(const core::TMyFont& font);
    void RefreshButtonXml(const QString& xml);
    // By the background kind: 0 picture, 2 two colours (gradient), otherwise one colour.
    void SetBackground(const core::TBackgd& background);
    void SetBackgroundAlpha(int transparencyTenths);
    void SetBackgroundFillType(const QString& imageStyle);
    void SetHardCover(int isHardCover);
    void SetHardPage(int isHardPage);
    void SetMiniMode(bool start, int width, int height);
    // The password (empty when none is in use) and the first protected page.
    void SetPassword(const QString& password, int startPage);
    void SetStartPage(int isOpenBook);
    void SetCenterCovers(bool on);
    void SetCornerHint(bool on);
    // The drag-area text as typed, inside a number element (the viewer reads it as text).
    void SetDragArea(const QString& dragArea);
    void SetSpineCurvature(double value);
    void SetSpineColor(qint64 colour);
    void SetPageThickness(double value);
    void SetDragSpeed(double value);
    // The absolute path of the book's sounds.xml, or empty when there is no background music.
    void SetBgSound(const QString& soundsXml);
    void SetPageSounds(bool on);
    void SetZoomSnap(const QString& steps);
    // Seconds, rounded to a whole number.
    void SetSlideDelay(double seconds);
    void SetSlideRepeat(bool on);
    void SetSlideStart(bool on);
    void SetReflection(bool on);
    void SetReflectionAlpha(double alpha);
    void SetReflectionOffset(double offset);
    void RefreshLang();
    // Bookmark colours are screen colours (0xBBGGRR); the viewer gets them as 0xRRGGBB.
    void AddBookmark(int page, const QString& title, quint32 colour);
    void RemoveBookmark(int index);
    void UpdateBookmark(int page, const QString& title, quint32 colour, int index);
    void InsertBookmark(int page, const QString& title, quint32 colour, int index);
    void RefreshTOC();
    void RefreshFlag(const QString& languageCodes);
    // 0xAARRGGBB.
    void RefreshPageBg(quint32 argb);
    void SetFoldFx(double value);
    void RefreshBookcase();
    // The brand element of the viewer's layout, from the logo settings (the project keeps the picture's
    // absolute path).
    void SetLogo(const core::TLogo& logo);
    void SetEdgePerspective(double value);
    void SetEdgeColor(qint64 colour);
    void RefreshAbout();
    void SetDownload(const QString& address);
    void SetBgGradient(bool on);
    // Index of the page thumbnail, from 0.
    void GotoPage(int index);
    void SetSearchOrder(const QString& order);

private:
    // Requests go out only while unmuted and bound; setters that build a large value check it first.
    bool sending() const { return !m_mute && m_control; }
    // Each sends `as_bookprop` with the property name and its value, unless muted or unbound.
    void sendText(const QString& property, const QString& text);
    void sendNumber(const QString& property, const QString& number);
    void sendInteger(const QString& property, qint64 value);
    void sendFloat(const QString& property, double value);
    void sendBoolean(const QString& property, bool value);
    void sendNoValue(const QString& property);
    void send(const QString& property, const std::function<void(core::TFlashParamMerger&)>& addValue);
    void call(FlashControl& control, const QString& request);

    FlashControl* m_control = nullptr;
    bool m_mute = false;
};

// The one adapter of the main window's design preview, alive while the main window is.
extern TFlashAdapter* GlobalPreviewAdapter;
void CreatePreviewAdapter();
void FreePreviewAdapter();

} // namespace preview
