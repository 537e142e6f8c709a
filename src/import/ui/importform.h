#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"
#include "platform/messages.h"

#include <QStringList>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSlider;
class QSpinBox;
class QThread;
class QTimer;

namespace core {
class TProject;
}
namespace core::ui {
class BitmapButton;
class TSVTrackbar;
}
namespace platform::ui {
class TShockwaveFlashEx;
}

namespace import {
class TFileBook;
class TFilePage;
class TFileSheet;
class TReadFileThread;
}

namespace import::ui {

class ImportHost;

// The dialog through which documents enter a project: one PDF or Office document, or a set of pictures and
// SWF movies, per book language (one tab and one sheet of the job each); page preview, page range,
// quality, conversion mode and, for a new book, the book size. A reader thread measures the first sheet's
// files while the dialog is open; the dialog stops and awaits it before it closes or starts another.
//
// Split by concern: building and layout (importform.cpp), language tabs (importformtabs.cpp), preview
// (importformpreview.cpp), the reader and its messages (importformreader.cpp), files and Start
// (importformstart.cpp); ShowImportForm runs it all (showimportform.cpp).
class TImportForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    TImportForm(core::TProject* project, ImportHost& host, QWidget* parent = nullptr);
    ~TImportForm() override;

    TFileBook* FileBook() const { return m_fileBook.get(); }
    QString WorkId() const { return m_workId; }
    int FileKind() const { return m_fileKind; }
    bool IsPdfMode() const { return m_fileKind != 2; }
    int CurrentSheet() const { return m_currentSheet; }
    int PageTotal() const { return m_pageTotal; }
    bool IsReading() const;

    // Set-up, in the order ShowImportForm uses.
    void AddSheetsFromProject();
    bool ChooseFiles(const QString& filter);
    // Where the open dialog starts: the folder used last while it exists, else the user's documents (the
    // home folder without one), never the program's folder.
    static QString StartFolder(const QString& remembered);
    bool TakeFiles(const QStringList& files);
    // Makes the PDF of an Office document; false when it was declined, failed or cancelled.
    bool ConvertOfficeFile(const QString& source, const QString& target);
    void ArrangeForMode();
    void StartReader();
    // Asks the reader to stop and waits for it, serving its messages.
    void StopReader();

    void AddLanguageTab(const QString& code, const QString& name);
    void LayoutLanguageTabs();
    void SelectSheet(int sheet);
    void RemoveLanguage(const QString& code);
    void UpdateFileCount();
    void ShowPreview(int index);
    void ApplyBookSize();
    void AddBookLanguage(const QString& code);
    // The languages of the sheets into the project; the options into each sheet's first entry. False (and
    // the range hint) when a custom range selects nothing.
    bool TakeOptions();

    // Controls, named as in the language file.
    QGroupBox* rgb_filename = nullptr;
    QLineEdit* rdt_filename = nullptr;
    core::ui::BitmapButton* rbt_browser = nullptr;
    QGroupBox* rgb_other = nullptr;
    QListWidget* rlv_files = nullptr;
    core::ui::BitmapButton* rbt_add = nullptr;
    core::ui::BitmapButton* rbt_delete = nullptr;
    core::ui::BitmapButton* rbt_up = nullptr;
    core::ui::BitmapButton* rbt_down = nullptr;
    QLabel* pnl_count = nullptr;
    core::ui::BitmapButton* rbt_multi = nullptr;
    QGroupBox* rgb_preview = nullptr;
    QLabel* lb_display = nullptr;
    QLabel* lb_page = nullptr;
    QLabel* lb_div = nullptr;
    QSpinBox* rnt_page = nullptr;
    core::ui::TSVTrackbar* rtb_page = nullptr;
    QLabel* img_display = nullptr;
    platform::ui::TShockwaveFlashEx* swf_view = nullptr;
    QLabel* rl_width = nullptr;
    QLabel* rl_height = nullptr;
    QLabel* lb_loading = nullptr;
    QGroupBox* rgb_pagerange = nullptr;
    QRadioButton* rrb_all = nullptr;
    QRadioButton* rrb_custom = nullptr;
    QLineEdit* rdt_range = nullptr;
    QLabel* lb_1 = nullptr;
    QCheckBox* rck_quick = nullptr;
    QGroupBox* rgb_pagequality = nullptr;
    QSlider* rtb_zoom = nullptr;
    QSpinBox* rst_zoom = nullptr;
    QSlider* rtb_quality = nullptr;
    QSpinBox* rst_quality = nullptr;
    QCheckBox* rck_zoom = nullptr;
    QGroupBox* rgb_raster = nullptr;
    QComboBox* rcb_format = nullptr;
    QComboBox* rcb_raster = nullptr;
    QGroupBox* rgb_booksize = nullptr;
    QComboBox* rcb_size = nullptr;
    QSpinBox* rst_width = nullptr;
    QLabel* lb_x = nullptr;
    QSpinBox* rst_height = nullptr;
    core::ui::BitmapButton* rbt_advance = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;
    QTimer* tm = nullptr;
    QTimer* tm_dbt = nullptr;
    QLabel* m_hint = nullptr;

public slots:
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTitleBar();
    void buildFileGroups(QWidget* content);
    void buildPreview(QWidget* content);
    void buildOptions(QWidget* content);
    void buildBookSize(QWidget* content);
    void connectControls();
    core::ui::BitmapButton* button(const char* name, const QString& caption, QWidget* parent);
    bool tabPressed(QObject* watched, QEvent* event);

    platform::LResult readerMessage(unsigned msg, platform::WParam wParam, platform::LParam lParam);
    void askPassword(const QString& file, const QString& tried);
    // Open check and prompt for a further sheet's PDF; false when it cannot be opened.
    bool checkSheetPdf(int sheet);
    void setPageTotal(int total);
    void takeSizes(const QStringList& sizes);
    void sizeChosen(int index);
    void pageChosen(int page);
    void showPreviewMovie(const QString& swf);
    void showPreviewPicture(const QString& source, const QString& image);
    void placePreview(int w, int h, QWidget* shown);
    void convertPreview(int page);
    void previewConverted();
    void stopPreview();
    void showRangeHint();
    void rbt_okClick();
    void rbt_multiClick();
    void tabClicked(int sheet);
    void rbt_browserClick();
    void rbt_addClick();
    void rbt_deleteClick();
    void moveRow(int step);
    void quickToggled(bool quick);
    QString rangeText() const;
    QString sheetCode(int sheet) const;
    // Null out of range (the job's lists raise there).
    TFileSheet* sheetAt(int sheet) const;
    TFilePage* entryAt(int sheet, int index) const;

    core::TProject* m_project;
    ImportHost& m_host;
    std::unique_ptr<TFileBook> m_fileBook;
    QString m_workId;
    int m_currentSheet = 0;
    int m_fileKind = -1;
    int m_pageTotal = 0;
    int m_officeCounter = 0;
    QString m_removeCode;
    QStringList m_sizeItems;
    bool m_closing = false;
    std::unique_ptr<platform::MessageReceiver> m_receiver;
    std::unique_ptr<TReadFileThread> m_reader;
    std::unique_ptr<QThread> m_previewThread;
    int m_previewPending = 0; // the page last asked for, 1-based; 0 none
    int m_previewRunning = 0;
    QStringList m_previewFiles; // made by this dialog, removed when it closes
    QButtonGroup* m_tabs = nullptr;
    QList<core::ui::BitmapButton*> m_tabButtons;
    core::ui::SkinTitleBar m_titleBar;
};

// Opens the import dialog for the project and runs the chosen import under the host's progress dialog.
// 0 when nothing was imported (a quick-import project, nothing chosen, or nothing that can be imported
// yet), else the progress dialog's result (1 finished, 2 cancelled) or 2 when the dialog was cancelled.
// Returns only after every thread it started has ended.
int ShowImportForm(core::TProject* project, ImportHost& host);

} // namespace import::ui
