/*
 * Takes files into the current sheet and, at the end, the options into the job and the project. A
 * choice goes from ChooseFiles through TakeFiles, which sorts it by kind, converts an Office
 * document to PDF and fills the sheet's entries; the first sheet is then read by the reader
 * thread, a further one only checked. The list rows and the sheet's entries are kept in the same
 * order, since deleting and moving address both by one row number. rbt_okClick closes the dialog
 * only after the reader has ended and TakeOptions has accepted the range.
 */
#include "import/ui/importform.h"

#include "core/config/appconfig.h"
#include "core/orllog.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/ui/bitmapbutton.h"
#include "core/ui/svtrackbar.h"
#include "import/filekinds.h"
#include "import/filemanager.h"
#include "import/officeconversion.h"
#include "import/officeconverter.h"
#include "import/pagerange.h"
#include "import/ui/importhost.h"
#include "import/ui/sizeadvanceform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

namespace import::ui {

namespace {

const QString PictureFilter
    = QStringLiteral("Support Files(*.swf;*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico)|"
                     "*.swf;*.png;*.jpg;*.jpeg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico");
const QString DocumentFilter = QStringLiteral("Support Files(*.pdf;*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx)|"
                                              "*.doc;*.docx;*.ppt;*.pptx;*.xls;*.xlsx;*.pdf");

} // namespace

void TImportForm::connectControls()
{
    connect(rbt_ok, &QAbstractButton::clicked, this, &TImportForm::rbt_okClick);
    connect(rbt_cancel, &QAbstractButton::clicked, this, [this] { done(core::ui::mrCancel); });
    connect(rbt_multi, &QAbstractButton::clicked, this, &TImportForm::rbt_multiClick);
    connect(rbt_browser, &QAbstractButton::clicked, this, &TImportForm::rbt_browserClick);
    connect(rbt_add, &QAbstractButton::clicked, this, &TImportForm::rbt_addClick);
    connect(rbt_delete, &QAbstractButton::clicked, this, &TImportForm::rbt_deleteClick);
    connect(rbt_up, &QAbstractButton::clicked, this, [this] { moveRow(-1); });
    connect(rbt_down, &QAbstractButton::clicked, this, [this] { moveRow(1); });
    connect(rnt_page, &QSpinBox::valueChanged, this, &TImportForm::pageChosen);
    // On the first sheet a file of the list is previewed when picked, also when it was picked before.
    auto previewRow = [this](int row) {
        // The row is -1 when the list has no current item, for example after its last row was
        // deleted.
        if (row >= 0 && m_currentSheet == 0 && !IsPdfMode())
            pageChosen(row + 1);
    };
    connect(rlv_files, &QListWidget::currentRowChanged, this, previewRow);
    connect(rlv_files, &QListWidget::itemClicked, this,
        [this, previewRow](QListWidgetItem* item) { previewRow(rlv_files->row(item)); });
    connect(rtb_page, &core::ui::TSVTrackbar::changed, this, [this] { pageChosen(int(rtb_page->position())); });
    // Each slider and its spin box set one another; this ends after one round, because setting an
    // equal value emits no signal.
    connect(rtb_zoom, &QSlider::valueChanged, rst_zoom, &QSpinBox::setValue);
    connect(rst_zoom, &QSpinBox::valueChanged, rtb_zoom, &QSlider::setValue);
    connect(rtb_quality, &QSlider::valueChanged, rst_quality, &QSpinBox::setValue);
    connect(rst_quality, &QSpinBox::valueChanged, rtb_quality, &QSlider::setValue);
    connect(rcb_format, &QComboBox::currentIndexChanged, this, [this](int i) { rcb_raster->setEnabled(i == 0); });
    connect(rck_quick, &QCheckBox::toggled, this, &TImportForm::quickToggled);
    // A choice of the user's own ends the quick import; checking rck_quick itself checks rrb_custom.
    for (QRadioButton* choice : { rrb_all, rrb_custom })
        connect(choice, &QAbstractButton::clicked, rck_quick, [this] { rck_quick->setChecked(false); });
    // textEdited reports typing only, so the text that quickToggled sets does not come through
    // here.
    connect(rdt_range, &QLineEdit::textEdited, this, [this] {
        rrb_custom->setChecked(true);
        m_hint->hide();
    });
    connect(rcb_size, &QComboBox::currentIndexChanged, this, &TImportForm::sizeChosen);
    connect(rbt_advance, &QAbstractButton::clicked, this, [this] {
        // Gives a project without a cover size the one now in the fields, so that the advanced
        // form starts from it.
        ApplyBookSize();
        if (ShowSizeAdvance(m_sizeItems, IsPdfMode(), m_project, this) != core::ui::mrOk)
            return;
        // Row 0 comes first: it opens the fields as a custom size without changing them, and then
        // the project's values go in.
        rcb_size->setCurrentIndex(0);
        rst_width->setValue(m_project->CoverWidth());
        rst_height->setValue(m_project->CoverHeight());
    });
    connect(tm, &QTimer::timeout, m_hint, &QWidget::hide);
    connect(tm_dbt, &QTimer::timeout, this, [this] { RemoveLanguage(m_removeCode); });
}

QString TImportForm::StartFolder(const QString& remembered)
{
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool TImportForm::ChooseFiles(const QString& filter)
{
    const core::TConfig* config = core::GlobalConfig();
    const QStringList files = m_host.ChooseFiles(filter, StartFolder(config ? config->Open : QString()));
    if (files.isEmpty())
        return false;
    // The folder is remembered even when TakeFiles goes on to refuse the files.
    core::SetConfigValue(QStringLiteral("Open"), QFileInfo(files.first()).absolutePath());
    return TakeFiles(files);
}

bool TImportForm::TakeFiles(const QStringList& files)
{
    const ImportChoice choice = ClassifyImportFiles(files);
    if (choice.mixed) {
        m_host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_MORE_FILE")));
        return false;
    }
    // Once a kind is set, only the same side is accepted: PDF and Office documents may replace one
    // another, but pictures cannot join a document job, nor documents a picture job.
    const bool shown = m_fileKind != KindNone;
    if (choice.kind == KindNone || choice.kind == KindOther
        || (shown && (choice.kind == KindPicture) != (m_fileKind == KindPicture)))
        return false;
    TFileSheet* sheet = sheetAt(m_currentSheet);
    if (!sheet)
        return false;
    if (choice.kind == KindOffice) {
        // A document sheet has a single entry, so a second choice overwrites the first instead of
        // adding to it.
        TFilePage* page = sheet->Count() > 0 ? sheet->GetPage(0) : sheet->AddPage();
        // The counter also rises when a conversion fails, so each attempt writes to a name of its
        // own: 0_temp.pdf, then 1_temp.pdf.
        const QString pdf = core::GetWorkPagesFolder() + QStringLiteral("%1_temp.pdf").arg(m_officeCounter++);
        // The private name keeps the document the user chose, for display and messages, while the
        // file name points to the PDF that is read.
        page->SetPrivateName(choice.files.first());
        page->SetFileName(pdf);
        // A password belongs to the document replaced here and must not be tried on the new one.
        page->SetPassword(QString());
        rdt_filename->setText(choice.files.first());
        // A conversion that was not declined may still have produced nothing, so the file itself
        // is checked too. On failure the sheet is emptied, and a document chosen earlier goes with
        // it.
        if (!ConvertOfficeFile(choice.files.first(), pdf) || !QFileInfo::exists(pdf)) {
            core::WriteLog(pdf + QStringLiteral("is not existed."));
            sheet->Clear();
            rdt_filename->clear();
            return false;
        }
        m_fileKind = choice.kind;
        return true;
    }
    if (choice.kind == KindPdf) {
        TFilePage* page = sheet->Count() > 0 ? sheet->GetPage(0) : sheet->AddPage();
        page->SetPrivateName(choice.files.first());
        page->SetFileName(choice.files.first());
        page->SetPassword(QString());
        rdt_filename->setText(choice.files.first());
    } else {
        // A further sheet takes no more pictures than this limit. With a limit of 12 and 10
        // entries present, choosing 5 files adds the first 2; the rest are dropped without a
        // message.
        const int firstCount = pnl_count->property("tag").toInt();
        for (const QString& file : choice.files) {
            if (m_currentSheet > 0 && sheet->Count() >= firstCount)
                break;
            TFilePage* page = sheet->AddPage();
            page->SetFileName(file);
            page->SetPrivateName(file);
            // The GUID keeps the reduced copies of two pictures apart when they have the same base
            // name but come from different folders.
            page->SetImageName(core::GetWorkPagesFolder() + QFileInfo(file).completeBaseName() + QLatin1Char('_')
                + core::NewGuidString() + QStringLiteral(".jpg"));
            // Constructed with the list as parent, the item appends itself and belongs to the
            // list.
            new QListWidgetItem(file, rlv_files);
        }
        UpdateFileCount();
    }
    // Set only on success, so a refused first choice leaves the kind open.
    m_fileKind = choice.kind;
    return true;
}

bool TImportForm::ConvertOfficeFile(const QString& source, const QString& target)
{
    const std::unique_ptr<TOfficeConverter> converter = m_host.OfficeConverter();
    if (!converter || !converter->Available()) {
        m_host.ShowMessage(core::GetLangConstant(QStringLiteral("LANG_OFFICE_UNAVAILABLE")));
        return false;
    }
    // The pages folder may not exist yet.
    QDir().mkpath(QFileInfo(target).path());
    m_host.SetProgressText(
        core::GetLangConstant(QStringLiteral("LANG_CONVERT_FILE")) + QFileInfo(source).completeBaseName());
    // The handle names this run of the progress dialog only: a print job's late report is dropped.
    OfficeConversionThread conversion(*converter, source, target, m_host.ProgressHandle());
    // Started before the modal call, which does not return until the progress dialog has closed.
    conversion.start();
    const bool cancelled = m_host.ShowProgressModal() == core::ui::mrCancel;
    if (cancelled)
        conversion.requestInterruption();
    // The thread works with converter, which is a local, so it must have ended before this method
    // returns, after a cancel too.
    platform::WaitServingMessages(conversion);
    if (cancelled) {
        // A print job left running would go on writing the PDF.
        converter->AbortConvertDoctoPDF();
        // Removes what a cancelled conversion has written so far.
        QFile::remove(target);
        return false;
    }
    // Any outcome but Declined counts as success here; TakeFiles then looks whether the PDF
    // exists.
    return conversion.outcome() != OfficeConversionThread::Outcome::Declined;
}

void TImportForm::rbt_browserClick()
{
    if (!ChooseFiles(DocumentFilter))
        return;
    // The reader reads the first sheet only, so a further sheet's document is opened here, with a
    // password question if needed.
    if (m_currentSheet == 0)
        StartReader();
    else if (!checkSheetPdf(m_currentSheet)) {
        // A document that cannot be opened leaves no entry behind, and TakeOptions then treats the
        // sheet as empty.
        sheetAt(m_currentSheet)->Clear();
        rdt_filename->clear();
    }
}

void TImportForm::rbt_addClick()
{
    // Pictures added to a further sheet need no new reading, as the sizes and the page count come
    // from the first sheet.
    if (ChooseFiles(PictureFilter) && m_currentSheet == 0)
        StartReader();
}

void TImportForm::rbt_deleteClick()
{
    const int row = rlv_files->currentRow();
    TFileSheet* sheet = sheetAt(m_currentSheet);
    if (row < 0 || !sheet || row >= sheet->Count())
        return;
    sheet->Extract(row);
    // takeItem hands the item over to the caller, which has to delete it.
    delete rlv_files->takeItem(row);
    // The row that moved up is selected, or the new last one: deleting row 4 of 5 selects row 3,
    // and deleting the only row gives -1.
    rlv_files->setCurrentRow(std::min(row, rlv_files->count() - 1));
    if (m_currentSheet == 0)
        setPageTotal(rlv_files->count());
    UpdateFileCount();
}

void TImportForm::moveRow(int step)
{
    const int row = rlv_files->currentRow();
    const int other = row + step;
    TFileSheet* sheet = sheetAt(m_currentSheet);
    // Stops a move past either end, and covers a list without a current row.
    if (row < 0 || other < 0 || !sheet || other >= sheet->Count() || row >= sheet->Count())
        return;
    std::unique_ptr<core::TBaseObj> moved = sheet->Extract(row);
    // The target counts in the shortened sheet, which suits both directions: moving A down in A B
    // C leaves B C, and inserting at 1 gives B A C.
    sheet->Insert(other, std::move(moved));
    rlv_files->insertItem(other, rlv_files->takeItem(row));
    rlv_files->setCurrentRow(other);
}

void TImportForm::quickToggled(bool quick)
{
    if (quick) {
        // setChecked emits no clicked signal, so this does not set off the handler that unticks
        // rck_quick when the user picks a range choice.
        rrb_custom->setChecked(true);
        rdt_range->setText(QStringLiteral("1-10"));
    }
    // Unticking only opens the field again; the custom choice and the text "1-10" stay.
    rdt_range->setEnabled(!quick);
}

QString TImportForm::rangeText() const
{
    return rrb_custom->isChecked() ? rdt_range->text().trimmed() : QStringLiteral("all");
}

void TImportForm::showRangeHint()
{
    m_hint->setText(core::GetLangConstant(QStringLiteral("LANG_RANG_ERROR")));
    m_hint->show();
    // Starting a running timer restarts it, so a second failure shows the hint for the full time
    // again.
    tm->start();
}

void TImportForm::ApplyBookSize()
{
    // A project that has a cover size keeps it; the fields count only for a book without one.
    if (m_project->CoverWidth() != 0)
        return;
    m_project->SetCoverWidth(rst_width->value());
    m_project->SetCoverHeight(rst_height->value());
    // One missing page measure is enough for both to be taken from the cover, so width and height
    // always come as a pair.
    if (m_project->PageWidth() == 0 || m_project->PageHeight() == 0) {
        m_project->SetPageWidth(m_project->CoverWidth());
        m_project->SetPageHeight(m_project->CoverHeight());
    }
}

bool TImportForm::TakeOptions()
{
    // Checked before anything is changed, so a refusal leaves the job and the project as they
    // were. Pictures have no range to check.
    if (IsPdfMode() && rrb_custom->isChecked() && !IsValidCustomRange(rdt_range->text(), m_pageTotal)) {
        showRangeHint();
        return false;
    }
    QStringList codes;
    QStringList hints;
    // Collected before empty sheets are taken out, so the project also lists a language whose tab
    // got no files.
    for (int i = 0; i < m_fileBook->Count(); ++i) {
        codes << m_fileBook->GetSheet(i)->Language();
        hints << m_fileBook->GetSheet(i)->LangHint();
        if (i > 0)
            AddBookLanguage(codes.last());
    }
    m_project->SetLangs(codes.join(QLatin1Char(',')));
    m_project->SetLangHints(hints.join(QLatin1Char(',')));
    QStringList empty;
    // Runs backwards because taking a sheet out shifts those after it; prepend restores the tab
    // order, so empty sheets 1 and 3 are visited as 3, 1 but named as 1, 3.
    for (int i = m_fileBook->Count() - 1; i >= 0; --i) {
        const TFileSheet* sheet = m_fileBook->GetSheet(i);
        if (sheet->Count() > 0)
            continue;
        // The name has to be read before Extract takes the sheet out. An empty first sheet is
        // removed without being named.
        if (i > 0)
            empty.prepend(sheet->LangHint().isEmpty() ? sheet->Language() : sheet->LangHint());
        m_fileBook->Extract(i);
    }
    // A language tab left without files is not imported; the user is told which.
    if (!empty.isEmpty())
        m_host.ShowMessage(tr("No file was chosen for %1, so the book gets no pages in that language.")
                               .arg(empty.join(QStringLiteral(", "))));
    for (int i = 0; i < m_fileBook->Count(); ++i) {
        // Entry 0 exists in each sheet, since the empty ones were taken out above.
        TFilePage* first = m_fileBook->GetSheet(i)->GetPage(0);
        // The sliders and setters cross over: rtb_quality goes to SetLowQuality, as 0 while
        // rck_zoom is unticked, and rtb_zoom goes to SetQuality.
        first->SetLowQuality(rck_zoom->isChecked() ? rtb_quality->value() : 0);
        first->SetQuality(rtb_zoom->value());
        first->SetRange(rangeText());
        first->SetFormat(rcb_format->currentText());
        first->SetRasterize(rcb_raster->currentIndex());
    }
    return true;
}

void TImportForm::rbt_okClick()
{
    // The reader was given the same m_fileBook from which TakeOptions removes sheets, so the
    // button does nothing while it is still reading.
    if (IsReading() || !TakeOptions())
        return;
    // Comes after TakeOptions, so that a refused range does not fix the book size.
    ApplyBookSize();
    done(core::ui::mrOk);
}

} // namespace import::ui
