#pragma once

#include "core/ui/baseform.h"
#include "core/ui/skintitlebar.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace core {
class TProject;
}
namespace core::ui {
class BitmapButton;
}

namespace import::ui {

// Sets the cover size and the inner page size of a new book separately, from the import's size list.
class TSizeAdvanceForm : public core::ui::TBaseForm {
    Q_OBJECT
public:
    TSizeAdvanceForm(const QStringList& items, bool pdfMode, core::TProject* project, QWidget* parent = nullptr);

    // Writes the chosen sizes into the project (on OK).
    void ApplyToProject();

    QComboBox* rcb_cover = nullptr;
    QSpinBox* rst_book_width = nullptr;
    QSpinBox* rst_book_height = nullptr;
    QComboBox* rcb_pages = nullptr;
    QSpinBox* rst_page_width = nullptr;
    QSpinBox* rst_page_height = nullptr;
    QCheckBox* rck_same = nullptr;
    core::ui::BitmapButton* rbt_ok = nullptr;
    core::ui::BitmapButton* rbt_cancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBody(QWidget* content);
    void fill(const QStringList& items);
    // Copies the chosen item's size into the spin edits (read-only unless "Custom").
    void itemChosen(QComboBox* box, QSpinBox* width, QSpinBox* height);
    void sameToggled(bool same);

    core::TProject* m_project;
    bool m_pdfMode;
    bool m_ready = false;
    core::ui::SkinTitleBar m_titleBar;
};

// 1 when the sizes were taken into the project, else 2.
int ShowSizeAdvance(const QStringList& items, bool pdfMode, core::TProject* project, QWidget* parent = nullptr);

} // namespace import::ui
