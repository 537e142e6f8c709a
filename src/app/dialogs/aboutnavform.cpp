/*
 * Edits the title, size and text of a TKwindow held in an XML file. The constructor loads the
 * file, or creates it if absent, and copies the values into the fields. The object stays untouched
 * while the user types; okClick() copies the fields back and saves. Read and write failures both
 * end up in Error.
 */
#include "app/dialogs/aboutnavform.h"

#include "core/book/window.h"
#include "core/model/modelerror.h"
#include "core/pathgetter.h"
#include "core/rounding.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextEdit>

namespace app {

TAboutNavForm::TAboutNavForm(const QString& aboutXml, QWidget* parent)
    : SmallDialog("frmAboutNav", QStringLiteral("About"), parent)
    , m_window(std::make_unique<core::TKwindow>())
    , m_path(aboutXml)
{
    // A ModelError is kept in Error rather than leaving the constructor, so the dialog still
    // opens, with whatever values m_window then holds.
    try {
        if (QFileInfo(m_path).isFile())
            m_window->LoadFromFile(m_path);
        else
            m_window->SaveToFile(m_path);
    } catch (const core::ModelError& error) {
        Error = error.message();
    }
    auto* form = new QFormLayout;
    rdt_title = new QLineEdit(m_window->title(), Content());
    rdt_title->setObjectName(QStringLiteral("rdt_title"));
    const auto spin = [this](const char* name, int value) {
        auto* box = new QDoubleSpinBox(Content());
        box->setObjectName(QString::fromLatin1(name));
        // The range is set before the value, since a spin box clamps to its current range, which
        // by default ends at 99.99.
        box->setRange(0, 10000);
        box->setDecimals(1);
        box->setValue(value);
        return box;
    };
    rst_width = spin("rst_width", m_window->width());
    rst_height = spin("rst_height", m_window->height());
    rmm_content = new QTextEdit(Content());
    rmm_content->setObjectName(QStringLiteral("rmm_content"));
    // Makes pasted text lose its formatting, in line with the plain text that okClick() reads
    // back.
    rmm_content->setAcceptRichText(false);
    rmm_content->setPlainText(m_window->wincontents()->nodevalue());
    form->addRow(tr("Title"), rdt_title);
    form->addRow(tr("Width"), rst_width);
    form->addRow(tr("Height"), rst_height);
    form->addRow(tr("Content"), rmm_content);
    Column()->addLayout(form);
    AddButtons();
    resize(380, 340);
    finishCreate();
}

// Defined here because the header only declares TKwindow, and the unique_ptr needs the complete
// type to delete it.
TAboutNavForm::~TAboutNavForm() = default;

bool TAboutNavForm::okClick()
{
    m_window->Settitle(rdt_title->text());
    // The boxes allow one decimal but the file's sizes are whole. Halves go to the even neighbour:
    // 300.5 becomes 300 and 301.5 becomes 302.
    m_window->Setwidth(qint32(core::RoundHalfEven(rst_width->value())));
    m_window->Setheight(qint32(core::RoundHalfEven(rst_height->value())));
    // Plain text: what the viewer shows and what was read in.
    m_window->wincontents()->Setnodevalue(rmm_content->toPlainText());
    try {
        m_window->SaveToFile(m_path);
    } catch (const core::ModelError& error) {
        Error = error.message();
        QMessageBox::warning(this, windowTitle(), Error);
        // A failed save is shown at once and answered with false; the typed values remain in the
        // fields.
        return false;
    }
    return true;
}

int ShowAboutNavForm(QWidget* parent)
{
    TAboutNavForm form(core::GetAboutXmlPath(true), parent);
    return form.exec();
}

} // namespace app
