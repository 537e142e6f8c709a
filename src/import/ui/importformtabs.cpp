/*
 * Keeps the row of language tabs in step with the sheets of the file book. A tab has the same
 * index in m_tabButtons as its sheet in the book, so both are added and removed together, and the
 * row is laid out again afterwards. A click goes through tabClicked to SelectSheet, which notes
 * the sheet in m_currentSheet and shows its files. Sheet 0 is special: the page settings are
 * enabled for it alone, and it cannot be removed.
 */
#include "import/ui/importform.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "core/uilanguage.h"
#include "core/ui/bitmapbutton.h"
#include "import/filemanager.h"
#include "import/ui/importformlayout.h"
#include "import/ui/importhost.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTimer>

namespace import::ui {

void TImportForm::AddSheetsFromProject()
{
    QStringList codes = m_project->Langs().split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList hints = m_project->LangHints().split(QLatin1Char(','));
    // A project without languages still gets one sheet, English, since the rest of the form counts
    // on a sheet 0.
    if (codes.isEmpty()) {
        codes = QStringList { QStringLiteral("en") };
        hints = QStringList { QStringLiteral("English") };
    }
    for (qsizetype i = 0; i < codes.size(); ++i) {
        TFileSheet* sheet = m_fileBook->AddSheet();
        sheet->SetLanguage(codes.at(i).trimmed());
        // A hint list shorter than the codes gives an empty hint: codes "en,fr" with "English"
        // leave fr without one.
        sheet->SetLangHint(i < hints.size() ? hints.at(i) : QString());
        AddLanguageTab(sheet->Language(), sheet->LangHint());
    }
    LayoutLanguageTabs();
    m_currentSheet = 0;
    // setChecked sends toggled but not clicked, so the tab goes down without SelectSheet being
    // run.
    if (!m_tabButtons.isEmpty())
        m_tabButtons.first()->setChecked(true);
}

void TImportForm::AddLanguageTab(const QString& code, const QString& name)
{
    auto* tab = new core::ui::BitmapButton(rbt_multi->parentWidget());
    tab->setObjectName(QStringLiteral("rbt_") + code);
    tab->setText(code);
    tab->setToolTip(name);
    tab->setCheckable(true);
    tab->setFocusPolicy(Qt::NoFocus);
    QFont font = tab->font();
    font.setPointSize(9);
    tab->setFont(font);
    // From the left, clear of the cross that a removable tab shows on its right.
    tab->setMargin(10);
    const QString skin = core::GetSkinFolder();
    const bool first = m_tabButtons.isEmpty();
    const QPixmap up(skin + QStringLiteral("lang_up.bmp"));
    const QPixmap down(skin + (first ? QStringLiteral("lang_pressed_en.bmp") : QStringLiteral("lang_pressed.bmp")));
    const QPixmap hot(skin + QStringLiteral("lang_selected.bmp"));
    // The tab of the sheet in hand stays down; its caption turns light on the dark picture.
    const auto showState = [tab, up, down, hot](bool checked) {
        tab->setPictures(checked ? down : up, down, checked ? down : hot);
        QPalette palette = tab->palette();
        palette.setColor(
            QPalette::ButtonText, checked ? QColor(Qt::white) : QApplication::palette().buttonText().color());
        tab->setPalette(palette);
    };
    // toggled comes with a change of state, so the look of a new, unchecked tab is set by hand.
    showState(false);
    connect(tab, &QAbstractButton::toggled, tab, showState);
    tab->resize(48, 24);
    tab->installEventFilter(this);
    m_tabs->addButton(tab, int(m_tabButtons.size()));
    m_tabButtons << tab;
    // The index is looked up at the click and not captured, since a removal shifts the tabs behind
    // it: with tab 1 of three gone, tab 2 answers as 1.
    connect(tab, &QAbstractButton::clicked, this, [this, tab] { tabClicked(int(m_tabButtons.indexOf(tab))); });
    tab->show();
}

// Places the tabs from x = 24 with a gap of one pixel, and the button for adding a language behind
// them. At a width of 48, three tabs stand at 24, 73 and 122 and the button at 171. The width
// depends on the number of tabs, so this has to run after an addition or a removal.
void TImportForm::LayoutLanguageTabs()
{
    const int width = LanguageTabWidth(rgb_other->width(), rbt_multi->width(), int(m_tabButtons.size()));
    int left = 24;
    for (auto* tab : std::as_const(m_tabButtons)) {
        tab->setGeometry(left, 6, width, 24);
        left += width + 1;
    }
    rbt_multi->move(left, 6);
}

void TImportForm::tabClicked(int sheet)
{
    if (sheet < 0 || sheet >= m_tabButtons.size())
        return;
    m_tabButtons.at(sheet)->setChecked(true);
    SelectSheet(sheet);
}

void TImportForm::SelectSheet(int sheet)
{
    const bool first = sheet == 0;
    for (QWidget* group : { static_cast<QWidget*>(rgb_preview), static_cast<QWidget*>(rgb_pagequality),
             static_cast<QWidget*>(rgb_booksize), static_cast<QWidget*>(rgb_pagerange) })
        group->setEnabled(first);
    // Set before UpdateFileCount, which reads it to tell sheet 0 from the others.
    m_currentSheet = sheet;
    TFileSheet* current = sheetAt(sheet);
    if (IsPdfMode()) {
        TFilePage* page = entryAt(sheet, 0);
        rdt_filename->setText(page ? page->PrivateName() : QString());
        return;
    }
    rlv_files->clear();
    for (int i = 0; current && i < current->Count(); ++i) {
        auto* row = new QListWidgetItem(current->GetPage(i)->FileName(), rlv_files);
        row->setData(Qt::UserRole, current->GetPage(i)->ImageName());
    }
    UpdateFileCount();
}

// A press on the cross of a tab that is down, not the first, removes its language a moment later.
bool TImportForm::tabPressed(QObject* watched, QEvent* event)
{
    auto* tab = qobject_cast<core::ui::BitmapButton*>(watched);
    const qsizetype index = tab ? m_tabButtons.indexOf(tab) : -1;
    // An object that is no tab (-1) and the first tab (0) both end here.
    if (index <= 0 || event->type() != QEvent::MouseButtonPress || !tab->isChecked())
        return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton
        || !QRect(QPoint(31, 6), QPoint(46, 21)).contains(press->position().toPoint()))
        return false;
    // The code is noted instead of the index, as RemoveLanguage looks its sheet up by code.
    m_removeCode = sheetCode(int(index));
    tm_dbt->start();
    return true;
}

QString TImportForm::sheetCode(int sheet) const
{
    const TFileSheet* s = sheetAt(sheet);
    return s ? s->Language() : QString();
}

TFileSheet* TImportForm::sheetAt(int sheet) const
{
    return sheet >= 0 && sheet < m_fileBook->Count() ? m_fileBook->GetSheet(sheet) : nullptr;
}

TFilePage* TImportForm::entryAt(int sheet, int index) const
{
    const TFileSheet* s = sheetAt(sheet);
    return s && index >= 0 && index < s->Count() ? s->GetPage(index) : nullptr;
}

void TImportForm::RemoveLanguage(const QString& code)
{
    // Starts at 1, so the first sheet stays even when its code matches.
    for (int i = 1; i < m_fileBook->Count(); ++i) {
        if (sheetCode(i).compare(code, Qt::CaseInsensitive) != 0)
            continue;
        m_fileBook->Extract(i);
        core::ui::BitmapButton* tab = m_tabButtons.takeAt(i);
        m_tabs->removeButton(tab);
        tab->deleteLater();
        break;
    }
    LayoutLanguageTabs();
    tabClicked(0);
}

void TImportForm::rbt_multiClick()
{
    QString code;
    QString name;
    if (m_host.ShowMultiLang(code, name) != core::ui::mrOk || code.trimmed().isEmpty())
        return;
    code = code.trimmed();
    // A language that has a sheet already is left alone, whatever the case: "EN" adds nothing
    // beside "en".
    for (int i = 0; i < m_fileBook->Count(); ++i) {
        if (sheetCode(i).compare(code, Qt::CaseInsensitive) == 0)
            return;
    }
    TFileSheet* sheet = m_fileBook->AddSheet();
    sheet->SetLanguage(code);
    sheet->SetLangHint(name);
    AddLanguageTab(code, name);
    LayoutLanguageTabs();
    tabClicked(int(m_tabButtons.size()) - 1);
}

// The row count of sheet 0 is stored in the label's tag and so outlasts the switch to another
// sheet. With 12 files on the first and 10 on the second, the caption for the second is made from
// 10, 12 and false.
void TImportForm::UpdateFileCount()
{
    const bool first = m_currentSheet == 0;
    const int rows = rlv_files->count();
    if (first)
        pnl_count->setProperty("tag", rows);
    pnl_count->setText(FileCountCaption(
        core::GetLangConstant(QStringLiteral("LANG_FILE_COUNT")), rows, pnl_count->property("tag").toInt(), first));
}

void TImportForm::AddBookLanguage(const QString& code)
{
    // Codes are compared trimmed and without regard to case: "fr" leaves "en, FR" as it is, while
    // "de" makes it "en, FR,de".
    QStringList langs = m_project->BookLangs().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& lang : std::as_const(langs)) {
        if (lang.trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return;
    }
    langs << code;
    m_project->SetBookLangs(langs.join(QLatin1Char(',')));
}

} // namespace import::ui
