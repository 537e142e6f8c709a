/*
 * Builds and runs the dialog that adds or edits one book of a bookcase. The constructor creates
 * the fields, connects them to the preview and then fills them from the chosen item, so the
 * filling itself draws the first preview. A thumbnail has two text fields with a radio button
 * each, and okClick stores the text of the checked one. Nothing reaches the bookcase before
 * okClick has accepted the input.
 */
#include "app/dialogs/addbookcaseform.h"

#include "core/book/bookcase.h"
#include "core/bookhelpers/projectfiles.h"
#include "core/gdiutils.h"
#include "core/pathgetter.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace app {

namespace {

// A stored thumbnail names a local picture when it resolves to an existing file; a reopened project keeps it
// relative to the work folder.
QString localPicture(const QString& text)
{
    // Blank text is answered before any path is resolved, so an empty field never counts as a
    // picture.
    if (text.trimmed().isEmpty())
        return {};
    const QString path = core::GetAbsoluteResourcePath(text);
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

TAddBookCaseForm::TAddBookCaseForm(core::TBookcase& bookcase, int index, QWidget* parent)
    : SmallDialog("frmAddBookCase", QStringLiteral("Bookcase Property"), parent)
    , m_bookcase(bookcase)
    , m_index(index)
{
    const auto edit = [this](const char* name) {
        auto* widget = new QLineEdit(Content());
        widget->setObjectName(QString::fromLatin1(name));
        return widget;
    };
    rdt_website = edit("rdt_website");
    rdt_website->setText(QStringLiteral("http://"));
    rcb_target = new QComboBox(Content());
    rcb_target->setObjectName(QStringLiteral("rcb_target"));
    rcb_target->addItems({ QStringLiteral("New Tab"), QStringLiteral("Current Tab") });
    rrb_url = new QRadioButton(tr("URL"), Content());
    rrb_url->setObjectName(QStringLiteral("rrb_url"));
    rrb_url->setChecked(true);
    rdt_url = edit("rdt_url");
    rrb_local = new QRadioButton(tr("Local"), Content());
    rrb_local->setObjectName(QStringLiteral("rrb_local"));
    rdt_local = edit("rdt_local");
    auto* browse = new QPushButton(QStringLiteral("..."), Content());
    browse->setObjectName(QStringLiteral("rdt_local_button"));
    mg_thumbnail = new QLabel(Content());
    mg_thumbnail->setObjectName(QStringLiteral("mg_thumbnail"));
    mg_thumbnail->setFixedSize(100, 100);
    mg_thumbnail->setFrameShape(QFrame::Box);
    mg_thumbnail->setAlignment(Qt::AlignCenter);
    rdt_title = edit("rdt_title");

    auto* form = new QFormLayout;
    form->addRow(tr("Website"), rdt_website);
    form->addRow(tr("Target"), rcb_target);
    form->addRow(rrb_url, rdt_url);
    auto* local = new QHBoxLayout;
    local->addWidget(rdt_local, 1);
    local->addWidget(browse);
    form->addRow(rrb_local, local);
    form->addRow(tr("Thumbnail"), mg_thumbnail);
    form->addRow(tr("Caption"), rdt_title);
    Column()->addLayout(form);
    AddButtons();

    // Set as a member and looked up at each click, so a replacement assigned after construction
    // takes effect.
    ChooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
            QStringLiteral("Image Files(*.png *.jpg *.jpeg *.gif *.bmp *.tif *.emf *.wmf *.ico)"));
    };
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile ? ChooseFile() : QString();
        if (!file.isEmpty()) {
            // Setting the text from code gives the field no focus, so eventFilter will not select
            // Local here and it has to be checked by hand.
            rrb_local->setChecked(true);
            rdt_local->setText(file);
        }
    });
    // Connected before the fields are filled below, so that a stored thumbnail shows its preview
    // as soon as its text is set.
    connect(rdt_local, &QLineEdit::textChanged, this, &TAddBookCaseForm::showPreview);
    connect(rdt_url, &QLineEdit::textChanged, this, &TAddBookCaseForm::showPreview);
    rdt_local->installEventFilter(this);
    rdt_url->installEventFilter(this);

    if (const core::Titem* item = index >= 0 ? bookcase.GetItem(index) : nullptr) {
        rdt_website->setText(item->url());
        rdt_title->setText(item->title());
        // A stored target that matches neither entry makes findText return -1; the box then shows
        // entry 0, and OK writes that entry back.
        const int target = rcb_target->findText(item->target());
        rcb_target->setCurrentIndex(target < 0 ? 0 : target);
        // The stored text goes into the field unresolved, so a relative path stays relative when
        // it is saved again. A picture whose file is gone resolves to nothing and therefore
        // appears in the URL field.
        if (!localPicture(item->thumbnail()).isEmpty()) {
            rrb_local->setChecked(true);
            rdt_local->setText(item->thumbnail());
        } else {
            rdt_url->setText(item->thumbnail());
        }
    }
    resize(420, 360);
    finishCreate();
}

// Runs on each text change of either field. The text is resolved by localPicture, shrunk to a copy
// in the pages folder, and the label loads that copy rather than the source.
void TAddBookCaseForm::showPreview(const QString& text)
{
    const QString source = localPicture(text);
    if (source.isEmpty()) {
        if (sender() == rdt_local || rrb_local->isChecked())
            mg_thumbnail->clear();
        return;
    }
    // The copy keeps the source's file name, so a source ".../art/cover.png" becomes "cover.png"
    // in the pages folder. The name is appended directly, so the folder must end with a separator.
    const QString copy = core::GetWorkPagesFolder() + QFileInfo(source).fileName();
    bool made = false;
    // This runs inside a signal handler, and Qt does not support exceptions passing through one,
    // so a failed resize is turned into an empty preview.
    try {
        made = core::ResizeImageFile(source, copy, 100, 100, 0);
    } catch (const std::exception&) {
        made = false;
    }
    // An empty name gives a null pixmap, so a failed resize and an unreadable copy share one
    // check.
    const QPixmap picture(made ? copy : QString());
    if (picture.isNull())
        mg_thumbnail->clear();
    else
        mg_thumbnail->setPixmap(picture);
}

// Watches both thumbnail fields for focus, then hands the event on to the base class so the field
// still gets it.
bool TAddBookCaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == rdt_local)
        rrb_local->setChecked(true);
    else if (event->type() == QEvent::FocusIn && watched == rdt_url)
        rrb_url->setChecked(true);
    return SmallDialog::eventFilter(watched, event);
}

// The picture is checked before the item is fetched or added, so a refused OK leaves no
// half-filled book behind.
bool TAddBookCaseForm::okClick()
{
    const bool local = rrb_local->isChecked();
    const QString thumbnail = local ? rdt_local->text() : rdt_url->text();
    // A missing local picture keeps the dialog open.
    if (local && localPicture(thumbnail).isEmpty())
        return false;
    // A new item is created only here, which is why cancelling an add leaves the bookcase as it
    // was.
    core::Titem* item = m_index >= 0 ? m_bookcase.GetItem(m_index) : m_bookcase.AddItem();
    if (!item)
        return false;
    item->Seturl(rdt_website->text());
    item->Setthumbnail(thumbnail);
    item->Settitle(rdt_title->text());
    item->Settarget(rcb_target->currentText());
    return true;
}

// The bookcase is already updated when exec returns, so the caller needs the result only to know
// whether to refresh.
int ShowAddBookCaseForm(core::TBookcase& bookcase, int index, QWidget* parent)
{
    TAddBookCaseForm form(bookcase, index, parent);
    return form.exec();
}

} // namespace app
