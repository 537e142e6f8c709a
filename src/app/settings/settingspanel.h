#pragma once

#include "app/mainform/hooks.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace core {
class TFontObj;
class TProject;
}
namespace core::ui {
class TSVTrackbar;
}
namespace preview {
class BookSettings;
class TFlashAdapter;
}

namespace app {

class ColorButton;

// What the settings panel needs of the main window; tests give a stand-in. The dialogs answer 1 (OK) or 2.
class SettingsPanelHost {
public:
    virtual ~SettingsPanelHost() = default;
    // The open project, null when none.
    virtual core::TProject* Project() = 0;
    virtual preview::TFlashAdapter& Adapter() = 0;
    virtual void RebuildLayoutXml() = 0;
    virtual void ReloadDesignMovie() = 0;
    // The design preview at the mini size, centred (on), or filling its panel again.
    virtual void SetMiniPreview(bool on, int width, int height) = 0;
    virtual QString PreloaderFolder() const;
    // The preloader names the panel offers.
    virtual QStringList PreloaderNames() const;
    // "" when cancelled.
    virtual QString ChooseImageFile(const QString& folder);
    virtual int ShowFontForm(core::TFontObj& font);
    virtual int ShowMusicForm(core::TProject& project);
    virtual int ShowAboutNavForm();
    virtual int ShowBookCaseForm(core::TProject& project);
    virtual int ShowDownNavForm(QString& url);
    // The picture chosen and its fill style ("" when the picker gave none).
    virtual int ShowBackgroundForm(QString& picture, QString& style);
    virtual int ShowPreloaderForm(const QStringList& names, int& index);
};

// The Settings tab: a search box over four collapsible groups of controls, each control writing one setting
// of the open project and telling the live preview (through preview::BookSettings). Its own SettingsHook
// lets the main window refill it and reshape the pages.
class SettingsPanel : public QWidget, public SettingsHook {
    Q_OBJECT
public:
    SettingsPanel(SettingsPanelHost& host, QWidget* parent = nullptr);
    ~SettingsPanel() override;

    // SettingsHook. Filling sends nothing and changes no project value.
    void LoadSettingsControls(core::TProject& project) override;
    void ApplyLandscapeToPages(core::TProject& project) override;
    void ShowPageStates(int landscape, int hardCover, int hardPage) override;

    // The search, trimmed and in lower case, over each control's words and shown caption.
    void FilterSettings(const QString& text);

    // A control by its name, or null.
    template <class W> W* Control(const QString& name) const { return qobject_cast<W*>(m_controls.value(name)); }
    QWidget* Group(int index) const;
    bool GroupOpen(int index) const;
    int GroupCount() const { return int(m_groups.size()); }

private:
    struct Placed {
        QWidget* widget;
        int group;
        int row;
        int rowHeight;
        QString keywords;
    };
    struct GroupParts;

    // Building, one group per file.
    void buildMain();
    void buildBook();
    void buildBrand();
    void buildNavigation();
    GroupParts& addGroup(const char* name, const QString& caption);
    // Puts a widget into a group's row at x with a width; the keywords default to its caption.
    template <class W> W* place(W* widget, const char* name, int row, int x, int width, const QString& keywords = {});
    QLabel* label(const char* name, const QString& caption, int row, const QString& keywords = {});
    void shareRowKeywords();
    QCheckBox* checkBox(const char* name, const QString& caption, int row, const QString& keywords = {});
    QDoubleSpinBox* number(const char* name, double min, double max, double step, int decimals, int row);
    core::ui::TSVTrackbar* slider(const char* name, int max, int row, int x, int width);
    ColorButton* colorBox(const char* name, int row, int x);
    void setEnabledAll(const QStringList& names, bool on);

    // Handlers beyond the regular rows.
    void miniClick();
    void previewMiniClick();
    void backgroundKindClick();
    void findBackgroundClick();
    void chooseBackgroundClick();
    void logoKindClick();
    void chooseLogoClick();
    void preloaderChange();
    void preloaderClick();
    void triStateClick(QCheckBox* box, void (preview::BookSettings::*store)(int));
    void withSettings(const std::function<void(preview::BookSettings&)>& act);
    void loadControls(core::TProject& project);
    void runLoadHandlers(preview::BookSettings& settings);

    SettingsPanelHost& m_host;
    QLineEdit* rdt_search = nullptr;
    QScrollArea* rgp_setting = nullptr;
    QVBoxLayout* m_groupsLayout = nullptr;
    std::vector<std::unique_ptr<GroupParts>> m_groups;
    std::vector<Placed> m_placed;
    QHash<QString, QWidget*> m_controls;
    // The controls each disabling area holds (rgb_mini, rgb_back, ...).
    QHash<QString, QStringList> m_areas;
    bool m_miniPreview = false;
};

} // namespace app
