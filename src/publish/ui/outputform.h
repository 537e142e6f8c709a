#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <QString>
#include <QStringList>

class QGroupBox;
class QPlainTextEdit;

namespace core::ui {
class BitmapButton;
}

namespace publish::ui {

// What the output dialog's buttons ask of the desktop; tests record instead.
class OutputActions {
public:
    virtual ~OutputActions() = default;
    // Opens a file with the program the desktop associates with it.
    virtual void Open(const QString& path);
    virtual void OpenFolder(const QString& folder);
    // Starts one of our player programs itself, without a shell; false when it could not start.
    virtual bool Start(const QString& program, const QStringList& arguments = {});
    // Hands the files to the mail program and tells the user the result; 0 when the mail program took it.
    virtual int SendMail(QWidget* owner, const QStringList& files);
};

// "Publish Successfully": the embedding snippet of the publication (shown as text), and what to do next:
// mail the publication zipped (as "<book name>.zip", or the ZIP made with it), view it, open its folder.
class TOutputForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    // `outputPath` is the publication's main file, or its folder (ending with "/"); `archive` the ZIP made with
    // the publication, "" when none.
    TOutputForm(
        const QString& outputPath, OutputActions& actions, const QString& archive = {}, QWidget* parent = nullptr);

    void rbt_copyClick();
    void rbt_emailClick();
    void rbt_viewClick();
    void rbt_folderClick();
    // The archive the last Email attached; "" when none.
    QString MailAttachment() const { return m_attachment; }

    QPlainTextEdit* tdt_html = nullptr;
    core::ui::BitmapButton* rbt_copy = nullptr;
    QGroupBox* rgb_next = nullptr;
    core::ui::BitmapButton* rbt_email = nullptr;
    core::ui::BitmapButton* rbt_view = nullptr;
    core::ui::BitmapButton* rbt_folder = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSnippet();
    bool isSingleBookFile() const;
    QString makeMailArchive();

    QString m_outputPath;
    QString m_archive;
    OutputActions& m_actions;
    QString m_attachment;
    core::ui::SkinTitleBar m_titleBar;
};

// Shows the output dialog with the desktop's programs; 1 when closed.
int ShowOutputForm(const QString& outputPath, const QString& archive = {}, QWidget* parent = nullptr);

} // namespace publish::ui
