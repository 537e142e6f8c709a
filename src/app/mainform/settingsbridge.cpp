/*
 * Ties the settings panel to the main window in both directions. The window reaches the panel
 * through PanelHook, which builds it on first need; the panel reaches the project, the preview and
 * the dialogs through WindowSettingsHost. The host is a member of the hook and the panel holds on
 * to it, so the panel must be destroyed before the hook's members are.
 */
#include "app/mainform/settingsbridge.h"

#include "app/mainform/firstshowwatch.h"
#include "app/mainform/mainform.h"
#include "app/dialogs/aboutnavform.h"
#include "app/dialogs/backgroundform.h"
#include "app/dialogs/bookcaseform.h"
#include "app/dialogs/downnavform.h"
#include "app/dialogs/fontform.h"
#include "app/dialogs/musicform.h"
#include "app/dialogs/preloaderform.h"
#include "app/settings/settingspanel.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/ui/formtranslator.h"
#include "platform/ui/shockwaveflashex.h"
#include "preview/flashadapter.h"

#include <QDir>
#include <QPointer>
#include <QVBoxLayout>

namespace app {

namespace {

class WindowSettingsHost : public SettingsPanelHost {
public:
    explicit WindowSettingsHost(TMainForm& form)
        : m_form(form)
    {
    }
    core::TProject* Project() override { return m_form.Project(); }
    preview::TFlashAdapter& Adapter() override
    {
        // The adapter is a global made on first use, so later calls and other users of the global
        // share the same one.
        if (!preview::GlobalPreviewAdapter)
            preview::CreatePreviewAdapter();
        return *preview::GlobalPreviewAdapter;
    }
    void RebuildLayoutXml() override { m_form.RebuildLayoutXml(); }
    void ReloadDesignMovie() override { m_form.ReloadDesignMovie(); }
    void SetMiniPreview(bool on, int width, int height) override
    {
        // Switching off returns the preview to its fitted size; width and height are not used
        // then.
        if (!on) {
            m_form.FitFlash();
            return;
        }
        const QSize area = m_form.pnl_design_center->size();
        // Centres the preview: 400 by 300 in an area of 800 by 600 starts at 200, 150. A size
        // larger than the area gives a negative start, so both sides are cut alike.
        m_form.swf_design->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
        if (!m_form.swf_design->isEmpty())
            m_form.swf_design->DoVerb(0);
    }

    // The app:: prefix reaches the free function; without it the name would find this member. The
    // dialogs below are called the same way.
    int ShowFontForm(core::TFontObj& font) override { return app::ShowFontForm(font, &m_form); }
    int ShowMusicForm(core::TProject& project) override { return app::ShowMusicForm(project, &m_form); }
    int ShowAboutNavForm() override { return app::ShowAboutNavForm(&m_form); }
    int ShowBookCaseForm(core::TProject& project) override
    {
        return app::ShowBookCaseForm(*project.BookCase(), &m_form);
    }
    int ShowDownNavForm(QString& url) override { return app::ShowDownNavForm(url, &m_form); }
    int ShowBackgroundForm(QString& picture, QString& style) override
    {
        const QString root = core::GetTemplateDataFolder() + QStringLiteral("backgrounds/");
        // Each subfolder is one category, listed by name, so a new folder on disk becomes a
        // category without a change here.
        const QStringList categories = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        BackgroundChoice choice;
        const int result = app::ShowBackgroundForm(root, categories, choice, &m_form);
        // Both are overwritten whatever the result, so the caller must check the result before
        // using them.
        picture = choice.file;
        style = choice.fillType;
        return result;
    }
    int ShowPreloaderForm(const QStringList& names, int& index) override
    {
        // The form returns an index and no result code, so a changed index is what counts as done.
        // With index 2, an answer of 5 stores 5 and gives HookDone; an answer of 2 gives
        // HookCancelled, even if the user picked it again.
        const int chosen = app::ShowPreloaderForm(names, index, PreloaderFolder(), &m_form);
        const bool changed = chosen != index;
        index = chosen;
        return changed ? HookDone : HookCancelled;
    }

private:
    TMainForm& m_form;
};

// The settings panel is the largest part of the window (its building and laying out took about as long as
// the rest of the start): it is built when its tab first shows or when a project first reaches it.
class PanelHook : public SettingsHook {
public:
    explicit PanelHook(TMainForm& form)
        : m_host(form)
        , m_tab(form.tsSetting)
    {
        // The layout is made now because panel() later adds to it without checking that it exists.
        auto* layout = new QVBoxLayout(m_tab);
        layout->setContentsMargins(0, 0, 0, 0);
        m_watch = new FirstShowWatch(m_tab, [this] { panel(); });
    }
    // The panel calls its host, which goes with this hook.
    ~PanelHook() override
    {
        // The watch goes first, as its callback uses this hook and could otherwise still ask for
        // the panel. If the tab has already taken its children with it, the QPointers are null and
        // the deletes do nothing.
        delete m_watch.data();
        delete m_panel.data();
    }
    void LoadSettingsControls(core::TProject& project) override
    {
        // The panel is null once the tab or the panel itself has been destroyed; the call is then
        // dropped.
        if (SettingsPanel* built = panel())
            built->LoadSettingsControls(project);
    }
    void ApplyLandscapeToPages(core::TProject& project) override
    {
        if (SettingsPanel* built = panel())
            built->ApplyLandscapeToPages(project);
    }
    void ShowPageStates(int landscape, int hardCover, int hardPage) override
    {
        if (SettingsPanel* built = panel())
            built->ShowPageStates(landscape, hardCover, hardPage);
    }

private:
    SettingsPanel* panel()
    {
        // After the first build this returns whatever is left, null included, so a panel destroyed
        // with its tab is not built again.
        if (m_built || !m_tab)
            return m_panel;
        // Set before the construction, so that a call arriving during it gets null instead of
        // starting a second panel.
        m_built = true;
        m_panel = new SettingsPanel(m_host, m_tab);
        // The window was translated before the panel was there.
        core::ui::TranslateLateWidget(m_panel);
        m_tab->layout()->addWidget(m_panel);
        // Qt does not show a child added to a parent that is already visible, which is the case
        // when the tab's first showing led here.
        m_panel->show();
        return m_panel;
    }

    WindowSettingsHost m_host;
    QPointer<QWidget> m_tab;
    QPointer<FirstShowWatch> m_watch;
    QPointer<SettingsPanel> m_panel;
    bool m_built = false;
};

} // namespace

std::unique_ptr<SettingsHook> MakeSettingsPanelHook(TMainForm& form) { return std::make_unique<PanelHook>(form); }

} // namespace app
