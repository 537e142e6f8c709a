#include "app/mainform/settingsbridge.h"

#include "app/mainform/mainform.h"
#include "app/settings/settingspanel.h"
#include "platform/ui/shockwaveflashex.h"
#include "preview/flashadapter.h"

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
        if (!preview::GlobalPreviewAdapter)
            preview::CreatePreviewAdapter();
        return *preview::GlobalPreviewAdapter;
    }
    void RebuildLayoutXml() override { m_form.RebuildLayoutXml(); }
    void ReloadDesignMovie() override { m_form.ReloadDesignMovie(); }
    void SetMiniPreview(bool on, int width, int height) override
    {
        if (!on) {
            m_form.FitFlash();
            return;
        }
        const QSize area = m_form.pnl_design_center->size();
        m_form.swf_design->setGeometry((area.width() - width) / 2, (area.height() - height) / 2, width, height);
        if (!m_form.swf_design->isEmpty())
            m_form.swf_design->DoVerb(0);
    }

private:
    TMainForm& m_form;
};

class PanelHook : public SettingsHook {
public:
    explicit PanelHook(TMainForm& form)
        : m_host(form)
    {
        m_panel = new SettingsPanel(m_host, form.tsSetting);
        auto* layout = new QVBoxLayout(form.tsSetting);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_panel);
    }
    // The panel calls its host, which goes with this hook.
    ~PanelHook() override { delete m_panel; }
    void LoadSettingsControls(core::TProject& project) override
    {
        if (m_panel)
            m_panel->LoadSettingsControls(project);
    }
    void ApplyLandscapeToPages(core::TProject& project) override
    {
        if (m_panel)
            m_panel->ApplyLandscapeToPages(project);
    }
    void ShowPageStates(int landscape, int hardCover, int hardPage) override
    {
        if (m_panel)
            m_panel->ShowPageStates(landscape, hardCover, hardPage);
    }

private:
    WindowSettingsHost m_host;
    QPointer<SettingsPanel> m_panel;
};

} // namespace

std::unique_ptr<SettingsHook> MakeSettingsPanelHook(TMainForm& form) { return std::make_unique<PanelHook>(form); }

} // namespace app
