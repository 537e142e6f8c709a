#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"
#include "publish/publishcontext.h"
#include "publish/ui/videoformats.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpacerItem;
class QTableWidget;
class QTableWidgetItem;

namespace core {
class TProject;
}
namespace core::ui {
class BitmapButton;
}

namespace publish::ui {

class PublishHost;

// One source of a batch: the file chosen, its page range, the password that opened it, the PDF imported
// (the source itself, or the PDF an Office document was converted into) and its page count (0 unknown).
struct BatchRow {
    QString source;
    QString range = QStringLiteral("all");
    QString password;
    QString pdf;
    int pages = 0;
};

// Asks how and where to publish: one book (optionally as a video) or a batch of documents. Split by
// concern: building (publishform), formats and video options (publishformformats), path, options and Start
// (publishformpath), the batch list (publishformbatch).
class TPublishForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    enum class Mode { Book, Video, Batch };
    TPublishForm(core::TProject& project, PublishHost& host, Mode mode, QWidget* parent = nullptr);
    ~TPublishForm() override;

    Mode mode() const { return m_mode; }
    PublishFormat format() const { return m_format; }
    // What Start accepted: folder, name, format, mobile, ZIP and, for a batch, every row.
    PublishRequest Request() const;
    bool UploadChecked() const;
    bool DeleteAfterUpload() const;
    // In video mode: the size text and the profile chosen.
    QString VideoSize() const { return m_videoSize; }
    std::optional<VideoProfile> Video() const;
    const QList<BatchRow>& Rows() const { return m_rows; }

    // Commands.
    void FormatClick(PublishFormat format);
    void rbt_browseClick();
    void rbt_okClick();
    void rbt_advanceClick();
    void rbt_addClick();
    void rbt_deleteClick();
    // Adds the files as the add button does; false when the add was ended (password prompt or conversion
    // cancelled, no converter).
    bool AddFiles(const QStringList& files);

    // Components, named as in the language file.
    QWidget* pnl_batch = nullptr;
    QTableWidget* rlv_files = nullptr;
    core::ui::BitmapButton* rbt_add = nullptr;
    core::ui::BitmapButton* rbt_delete = nullptr;
    QGroupBox* rgb_format = nullptr;
    QRadioButton* rrb_html = nullptr;
    QRadioButton* rrb_mobile = nullptr;
    QRadioButton* rrb_swf = nullptr;
    QRadioButton* rrb_exe = nullptr;
    QRadioButton* rrb_app = nullptr;
    QRadioButton* rrb_scr = nullptr;
    QCheckBox* rck_mobile = nullptr;
    QLabel* lb_format_help = nullptr;
    core::ui::BitmapButton* rbt_help = nullptr;
    QGroupBox* rgb_video = nullptr;
    QLineEdit* rdt_video_format = nullptr;
    core::ui::BitmapButton* rbt_video_format = nullptr;
    QComboBox* rcb_resolution = nullptr;
    QLabel* lb_video_note = nullptr;
    QGroupBox* rgb_path = nullptr;
    QLineEdit* rbdt_path = nullptr;
    core::ui::BitmapButton* rbt_browse = nullptr;
    QLineEdit* rdt_name = nullptr;
    QGroupBox* rgb_after = nullptr;
    QCheckBox* rck_zip = nullptr;
    QCheckBox* rck_ftp = nullptr;
    QCheckBox* rck_delete = nullptr;
    core::ui::BitmapButton* rbt_advance = nullptr;
    QLabel* lb_tips = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBatchPanel(QWidget* content);
    QGroupBox* buildFormatGroup(QWidget* content);
    QGroupBox* buildVideoGroup(QWidget* content);
    QGroupBox* buildPathGroup(QWidget* content);
    QGroupBox* buildAfterGroup(QWidget* content);
    QHBoxLayout* buildButtonRow(QWidget* content);
    void applyMode();

    // publishformformats
    void placeTipLink();
    void startVideoMode();
    void fillResolutions();
    QString pageSizeText() const;

    // publishformpath
    void fillPath();
    bool checkStart();
    void rememberOutputFolder();

    // publishformbatch
    bool addFile(const QString& file);
    bool convertOffice(const QString& source, const QString& target);
    void appendRow(const BatchRow& row);
    void rangeEdited(QTableWidgetItem* item);

    core::TProject& m_project;
    PublishHost& m_host;
    Mode m_mode;
    PublishFormat m_format = PublishFormat::Html;
    std::unique_ptr<VideoFormats> m_video;
    QString m_videoSize;
    QList<BatchRow> m_rows;
    bool m_fillingRows = false;
    QHBoxLayout* m_buttonRow = nullptr;
    QSpacerItem* m_tipGap = nullptr;
    core::ui::SkinTitleBar m_titleBar;
};

} // namespace publish::ui
