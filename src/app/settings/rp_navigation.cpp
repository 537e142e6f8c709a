/*
 * Fills one group of the settings panel with a check box per toolbar entry, gives three of them a
 * button that opens a dialog, and then connects the regular controls by name. A changed value
 * travels through withSettings() to a BookSettings setter, while the dialog buttons ask the host
 * first and act only on HookDone. The connecting loops look up controls that already exist, so
 * this step has to run after the other groups are built.
 */
#include "app/settings/colorbutton.h"
#include "app/settings/groupparts.h"
#include "core/project/project.h"
#include "preview/booksettings.h"
#include "preview/flashadapter.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

namespace app {

using preview::BookSettings;

namespace {

// The toolbar boxes in panel order: caption and search words (the caption is searched too).
struct ToolbarBox {
    const char* name;
    const char* caption;
    const char* keywords;
};

// The order here is the order of the rows. A doubled ampersand shows as one "&", since Qt reads a
// single one as a shortcut mark. QT_TR_NOOP only marks the caption; tr() translates it when the
// panel is built.
const ToolbarBox toolbarBoxes[] = {
    { "rck_cover", QT_TR_NOOP("FrontCover && BackCover"), "Front Cover Back Cover first last button" },
    { "rck_prenext", QT_TR_NOOP("Previous && Next"), "Previous Next button" },
    { "rck_playstop", QT_TR_NOOP("Play && Stop"), "Play Stop slide show button" },
    { "rck_screen", QT_TR_NOOP("Fullscreen && Exit Fullscreen"), "Fullscreen full screen button" },
    { "rck_toc", QT_TR_NOOP("Table of content"), "Table of contents toc button" },
    { "rck_zoom", QT_TR_NOOP("Zoom in && Zoom out"), "Zoom in Zoom out button" },
    { "rck_bookmark", QT_TR_NOOP("Bookmarks"), "Bookmarks button" },
    { "rck_download", QT_TR_NOOP("Download"), "Download button address" },
    { "rck_textsheep", QT_TR_NOOP("Text Select"), "Text Select copy button" },
    { "rck_share", QT_TR_NOOP("Share"), "Share social button" },
    { "rck_print", QT_TR_NOOP("Print"), "Print button" },
    { "rck_zoombar", QT_TR_NOOP("Zoom Slider"), "Zoom Bar button" },
    { "rck_search", QT_TR_NOOP("Search"), "Search find button" },
    { "rck_searchbox", QT_TR_NOOP("Goto Page"), "Goto Page go to button" },
    { "rck_music", QT_TR_NOOP("Music"), "Music sound mute button" },
    { "rck_thumbnail", QT_TR_NOOP("Thumbnail"), "Thumbnail pages button" },
    { "rck_exit", QT_TR_NOOP("Exit"), "Exit close button" },
    { "rck_bookcase", QT_TR_NOOP("Bookcase"), "Bookcase shelf button" },
    { "rck_about", QT_TR_NOOP("About"), "About window button" },
    { "rck_draw", QT_TR_NOOP("Draw"), "Draw pen button" },
    { "rck_lang", QT_TR_NOOP("Language"), "Language flag button" },
    { "rck_slider", QT_TR_NOOP("Slider"), "Slider page bar button" },
};

} // namespace

void SettingsPanel::buildNavigation()
{
    addGroup("rp_navigation", tr("Button Settings"));
    int row = 1;
    for (const ToolbarBox& box : toolbarBoxes) {
        // The row advances as the box is placed, so further down row - 1 is still this box's row:
        // rck_download, the eighth entry, sits in row 8 and its button is placed with 9 - 1 = 8.
        QCheckBox* check = checkBox(box.name, tr(box.caption), row++, QString::fromLatin1(box.keywords));
        const QString name = check->objectName();
        // clicked comes from the user and not from setChecked(), so setting the box in code stores
        // nothing. The name is captured by value because the handler outlives the loop.
        connect(check, &QCheckBox::clicked, this,
            [this, name](bool on) { withSettings([&](BookSettings& s) { s.SetToolbarBox(name, on); }); });
        const char* button = nullptr;
        if (name == QLatin1String("rck_download"))
            button = "rbt_download_set";
        else if (name == QLatin1String("rck_about"))
            button = "rbt_About";
        else if (name == QLatin1String("rck_bookcase"))
            button = "RzBmpButton1";
        if (!button)
            continue;
        // Makes room for the button: the box now ends at 8 + 190 = 198, just before the button's x
        // of 200. Its usual width of 262 would reach 270 and cover it.
        check->resize(190, check->height());
        auto* edit = place(new QPushButton(tr("Set")), button, row - 1, 200, 70, QString::fromLatin1(box.keywords));
        connect(edit, &QPushButton::clicked, this, [this, button] {
            // The project is asked for at each click, since another one, or none, may be open by
            // then.
            core::TProject* project = m_host.Project();
            if (!project)
                return;
            const QString which = QString::fromLatin1(button);
            if (which == QLatin1String("rbt_download_set")) {
                // The dialog edits a copy of the address, so a cancelled dialog leaves the
                // project's own value alone.
                QString url = project->DownloadUrl();
                if (m_host.ShowDownNavForm(url) == HookDone)
                    withSettings([&](BookSettings& s) { s.SetDownloadUrl(url); });
            } else if (which == QLatin1String("rbt_About")) {
                if (m_host.ShowAboutNavForm() == HookDone)
                    m_host.Adapter().RefreshAbout();
            } else if (m_host.ShowBookCaseForm(*project) == HookDone) {
                m_host.Adapter().RefreshBookcase();
            }
        });
    }

    // The regular rows: one value, one request each.
    for (const QString& name : BookSettings::CheckBoxes()) {
        // Names without a control of this type give null and are skipped.
        if (auto* box = Control<QCheckBox>(name))
            connect(box, &QCheckBox::clicked, this,
                [this, name](bool on) { withSettings([&](BookSettings& s) { s.SetChecked(name, on); }); });
    }
    for (const QString& name : BookSettings::NumberBoxes()) {
        // Unlike clicked, valueChanged also fires when code sets a new value, so code that fills
        // the box must block its signals if nothing is to be stored. The same goes for textChanged
        // below.
        if (auto* box = Control<QDoubleSpinBox>(name))
            connect(box, &QDoubleSpinBox::valueChanged, this,
                [this, name](double value) { withSettings([&](BookSettings& s) { s.SetNumber(name, value); }); });
    }
    for (const QString& name : BookSettings::TextBoxes()) {
        if (auto* box = Control<QLineEdit>(name))
            connect(box, &QLineEdit::textChanged, this,
                [this, name](const QString& text) { withSettings([&](BookSettings& s) { s.SetText(name, text); }); });
    }
    for (const QString& name : BookSettings::ColorBoxes()) {
        if (auto* box = Control<ColorButton>(name))
            connect(box, &ColorButton::colorChanged, this, [this, name](const QColor& colour) {
                withSettings([&](BookSettings& s) { s.SetColor(name, colour); });
            });
    }
}

} // namespace app
