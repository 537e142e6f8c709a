#pragma once

#include "app/mainform/hooks.h"
#include "core/ui/baseform.h"
#include "projectfile/projectfilehost.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QSlider;
class QMenu;
class QStackedWidget;
class QTabWidget;

namespace core {
class TCatalogXml;
class TProject;
}
namespace core::ui {
class BitmapButton;
class TProgressForm;
}
namespace platform {
class CopyDataServer;
class MessageReceiver;
}
namespace import::ui {
class ImportHost;
}
namespace platform::ui {
class TShockwaveFlashEx;
}

namespace app {

class FlashHostControl;
class MainFrame;
class MainImportHost;
class PagesPanel;

// The other windows the main window calls; each may be replaced (tests put recording ones in).
struct MainFormHooks {
    std::unique_ptr<ImportHook> import;
    std::unique_ptr<PublishHook> publish;
    std::unique_ptr<SettingsHook> settings;
    std::unique_ptr<ContentsHook> contents;
    std::unique_ptr<WelcomeHook> welcome;
    std::unique_ptr<PageEditorHook> pageEditor;
};

// The program's main window: owner of the open project and of the program's lists, with the welcome page
// and the design page (live preview, page thumbnails). While it exists, a second start finds it by its
// window class "TMainForm". The project is freed only when no worker is running: every worker is waited
// for before the command that started it returns.
class TMainForm : public core::ui::TBaseForm, private projectfile::ProjectFileHost {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Opens the project file named by the first command-line argument, before the message loop starts.
    void OpenCommandLineFile(const QStringList& arguments);
    // asTemplate 1 opens the package as a template. True when the open completed.
    bool OpenProjectFile(const QString& fileName, int asTemplate);
    void NewProject();
    // A new project with the settings of a project file, or of a published book's folder (its project.xml),
    // and no pages, which an import then adds. True when a project with pages came of it.
    bool NewFromTemplate(const QString& path);
    void CloseProject() override;
    // True when the project is saved (its Modified flag clear) afterwards.
    bool SaveProject();
    // True when the caller may go on (saved, not to be saved, or nothing to save).
    bool AskSaveProject();
    bool FormCloseQuery();
    void RebuildLayoutXml();

    core::TProject* Project() const { return m_project.get(); }
    core::TCatalogXml& ProjectList() const { return *m_projectList; }
    projectfile::ProjectFileHost& FileHost() { return *this; }
    import::ui::ImportHost& ImportHost() const;
    platform::WindowHandle Handle() const;
    MainFormHooks& Hooks() { return m_hooks; }
    PagesPanel* Pages() const { return m_pages; }
    bool isDesignShown() const;

    // Injected by tests: message boxes, the guard's clock, the save dialog (saveAs) giving the file
    // saved through a dialog or "".
    MessageBoxes Boxes;
    std::function<qint64()> Clock;
    // How long the design preview may take to say it is done before it is loaded again, then given up.
    int PreviewLoadTimeoutMs = 30000;
    // How long after the window first shows the book viewer's web engine starts in the background.
    int SpareViewerDelayMs = 250;
    std::function<QString(bool saveAs)> SaveAs;

    // Commands.
    void rbt_newClick();
    void rbt_openClick();
    void mi_new_fileClick();
    void mi_open_bookClick();
    void rbt_newdemoClick();
    void rbt_saveClick();
    void mi_saveasClick();
    void rbt_closeprojectClick();
    void rbt_closeClick();
    void rbt_addClick();
    void rbt_publishClick();
    void pm_videoClick();
    void lb_open_bookcaseClick();
    void rbt_downClick();
    void rbt_downloadClick();
    void rbt_editpageClick();
    void rbt_previewClick();
    void rbt_helpClick();
    void rbt_fClick();
    void rbt_tClick();
    void mi_homeClick();
    void mi_faqClick();
    void mi_contactClick();
    void mi_aboutClick();
    void RecentProjectMenuClick(const QString& path);
    void RecentOutputMenuClick(const QString& path);

    // Worker messages.
    void CMProjectReady(int isPackage);
    void CMPrepareWorkFiles();
    void CMPageThumb(const QString& thumbFile);

    // The design preview.
    void swf_designFlashCall(const QString& request);
    void ReloadDesignMovie();
    void FitFlash();
    void UnloadDesignMovie();
    void LoadDesignMovie(const QString& path);

    void BuildRecentProjectsMenu();
    void BuildRecentOutputsMenu();
    void ShowWelcome();
    void ShowDesign();
    // Enables the commands whose windows are there; run again after a hook was replaced.
    void UpdateCommandStates();

    // Components, named as in the language file.
    QStackedWidget* rpc_main = nullptr;
    QWidget* tsWelcome = nullptr;
    QWidget* tsDesign = nullptr;
    core::ui::BitmapButton* rbt_newproject = nullptr;
    core::ui::BitmapButton* rbt_newdemo = nullptr;
    core::ui::BitmapButton* rbt_openfile = nullptr;
    core::ui::BitmapButton* rbt_openbook = nullptr;
    core::ui::BitmapButton* rbt_help = nullptr;
    core::ui::BitmapButton* rbt_download = nullptr;
    core::ui::BitmapButton* rbt_f = nullptr;
    core::ui::BitmapButton* rbt_t = nullptr;
    QLabel* img_new = nullptr;
    QLabel* img_recent = nullptr;
    QLabel* img_tutorials = nullptr;
    core::ui::BitmapButton* rbt_new = nullptr;
    core::ui::BitmapButton* rbt_open = nullptr;
    core::ui::BitmapButton* rbt_save = nullptr;
    core::ui::BitmapButton* rbt_add = nullptr;
    core::ui::BitmapButton* rbt_publish = nullptr;
    core::ui::BitmapButton* rbt_down = nullptr;
    core::ui::BitmapButton* rbt_closeproject = nullptr;
    core::ui::BitmapButton* rbt_editpage = nullptr;
    core::ui::BitmapButton* rbt_preview = nullptr;
    QTabWidget* rpc_design_left = nullptr;
    QWidget* tsSetting = nullptr;
    QWidget* tsLanguage = nullptr;
    QWidget* tsLayout = nullptr;
    QWidget* tsTemplate = nullptr;
    QWidget* pnl_design_center = nullptr;
    QLabel* pb_view = nullptr;
    platform::ui::TShockwaveFlashEx* swf_design = nullptr;
    QLabel* lb_preview_error = nullptr;
    // The first imported page, shown while the import of a new book runs on.
    QLabel* lb_import_still = nullptr;
    QTabWidget* rpc_design_right = nullptr;
    QWidget* tsPages = nullptr;
    QListWidget* imv_display = nullptr;
    core::ui::BitmapButton* rbt_del = nullptr;
    QSlider* rtb_display = nullptr;
    QMenu* mi_file = nullptr;
    QMenu* mi_help = nullptr;
    QMenu* mi_project = nullptr;
    QMenu* mi_output = nullptr;
    QMenu* pm_publish = nullptr;
    QAction* mi_new = nullptr;
    QAction* mi_new_file = nullptr;
    QAction* mi_bookcase = nullptr;
    QAction* mi_open = nullptr;
    QAction* mi_save = nullptr;
    QAction* mi_saveas = nullptr;
    QAction* mi_batch = nullptr;
    QAction* mi_close = nullptr;
    QAction* mi_exit = nullptr;
    QAction* mi_home = nullptr;
    QAction* mi_update = nullptr;
    QAction* mi_user = nullptr;
    QAction* mi_faq = nullptr;
    QAction* mi_contact = nullptr;
    QAction* mi_feature = nullptr;
    QAction* mi_about = nullptr;
    QAction* pm_batch = nullptr;
    QAction* pm_video = nullptr;

    core::ui::TProgressForm* ProgressForm = nullptr;
    QString CurrentSort = QStringLiteral("Project");
    int SavedWidth = 1119;
    int SavedHeight = 706;

public slots:
    // Esc does not close the main window.
    void reject() override { }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ProjectFileHost
    platform::WindowHandle ProgressHandle() override;
    int ShowProgressModal() override;
    void PageThumb(const QString& thumbFile) override { CMPageThumb(thumbFile); }
    void PrepareWorkFiles() override { CMPrepareWorkFiles(); }
    void ProjectReady(int isPackage) override { CMProjectReady(isPackage); }
    void ShowError(const QString& text) override;
    void ShowWarning(const QString& text) override;

    bool guard() const;
    QString saveProjectThroughDialog(bool saveAs);
    void warn(const QString& key, const QString& title = QStringLiteral("Orlanta Leafwright4"));
    void setDesignTabsEnabled(bool enabled);
    void showPreviewError(const QString& reason);
    void showImportStill(const QString& thumbFile);
    void hideImportStill();
    void fitImportStill();
    void startDesignMovie();
    void designMovieFailed(const QString& reason);
    void reloadBookSwf();
    void reloadAfterPublishing(const QStringList& workFilesBefore);
    void recordPublished(const PublishOutcome& outcome, bool batch);
    void showManager();
    void installDefaultHooks();
    void LoadProjectManager();
    void installPagesPanel();

    void BuildPages(QWidget* body);
    QWidget* BuildWelcomePage();
    QWidget* BuildDesignPage();
    QWidget* BuildDesignToolbar();
    QWidget* BuildDesignCentre();
    void BuildMenus();
    void ConnectCommands();
    void SetMenuCaptions();
    void BuildRecentMenu(QMenu* menu, const QString& listPath, const QString& prefix, bool project);

    platform::LResult HandleMessage(unsigned msg, platform::WParam wParam, platform::LParam lParam);

    MainFrame* m_frame = nullptr;
    std::unique_ptr<core::TProject> m_project;
    std::unique_ptr<core::TCatalogXml> m_projectList;
    std::unique_ptr<FlashHostControl> m_flashControl;
    std::unique_ptr<MainImportHost> m_importHost;
    std::unique_ptr<platform::MessageReceiver> m_receiver;
    std::unique_ptr<platform::CopyDataServer> m_secondStartServer;
    MainFormHooks m_hooks;
    QString m_designMovie;
    QTimer* m_previewWatch = nullptr;
    bool m_previewRetried = false;
    // The page (from 0) the design preview shows, as it last said or as last picked among the thumbnails;
    // -1 until either happens after the movie loaded.
    int m_previewPage = -1;
    bool m_viewerPrepared = false;
    // Set while pages are imported into a project taken as a template: its own layout stays.
    bool m_fromTemplate = false;
    // Set while a new book's import runs: its first page is shown before the import ends.
    bool m_importStillWanted = false;
    QImage m_importStill;
    PagesPanel* m_pages = nullptr;
};

} // namespace app
