#pragma once

#include "platform/messages.h"
#include "publish/videoprofiles.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QListWidget;
class QListWidgetItem;

namespace publish::ui {

// Where the picker opens: under the owner edit (2 pixels left of it, overlapping its last 3 rows), narrowed
// to the work area and moved into it sideways; above the edit when it would leave the work area below.
QRect PlacePicker(const QRect& editOnScreen, const QSize& picker, const QRect& workArea);
// A profile's description as a hint: a line ends at the first blank after 50 characters (the blank stays).
QString WrapHint(const QString& description);

// The drop-down window of large icons under the publish dialog's Format edit: one group of profiles (the
// current one's), the current profile selected. A click makes the clicked profile current, sends
// CM_ITEM_CHOSEN to the notify window and closes; leaving it (focus or application) closes it too.
class TformatFrm : public QWidget {
public:
    TformatFrm(const TFormatList& profiles, TFormatInfo& current, platform::WindowHandle notify, QWidget* ownerEdit);

    // Fills the list and shows it placed under the owner edit.
    void ShowFormatList();
    QListWidget* List() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void choose(QListWidgetItem* item);
    void hover(QListWidgetItem* item);

    const TFormatList& m_profiles;
    TFormatInfo& m_current;
    platform::WindowHandle m_notify;
    QWidget* m_ownerEdit;
    QListWidget* m_list = nullptr;
    std::vector<int> m_listed;
    int m_preselected = -1;
    QListWidgetItem* m_hovered = nullptr;
};

} // namespace publish::ui
