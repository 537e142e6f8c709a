/*
 * Loads the bitmaps for the main window's two-button groups and keeps each group looking like one
 * control. A skinning function loads three pictures per button and hands them to a ButtonPair,
 * which sets them and then watches the events of both buttons to swap their up pictures. The
 * loading comes first, so a missing file raises SkinMissing before either button of that pair has
 * changed.
 */
#include "app/mainform/skinpictures.h"

#include "core/orllog.h"
#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace app {

namespace {

struct ButtonPictures {
    QPixmap normal, selected, pressed;
};

// The name is the start of the file names: "arrow" gives publish/arrow_normal.bmp, then
// _selected.bmp, then _pressed.bmp, loaded in that order. The skin folder is joined without a
// separator, so it has to end with one.
ButtonPictures loadButtonPictures(const QString& name)
{
    const QString base = core::GetSkinFolder() + QStringLiteral("publish/") + name;
    return { LoadSkinPicture(base + QStringLiteral("_normal.bmp")),
        LoadSkinPicture(base + QStringLiteral("_selected.bmp")),
        LoadSkinPicture(base + QStringLiteral("_pressed.bmp")) };
}

// The skin has no disabled pictures for these buttons: a grey copy of the up picture shows a command that
// cannot run yet.
QPixmap greyed(const QPixmap& picture)
{
    return QPixmap::fromImage(picture.toImage().convertToFormat(QImage::Format_Grayscale8));
}

// Two buttons drawn as one: each shows its own hot and pressed pictures, and this keeps the partner's up
// picture in step.
class ButtonPair : public QObject {
public:
    // The pair is a child of the lead button and is deleted with it. It holds plain references, so
    // the follower must live as long as the lead can still receive events.
    ButtonPair(core::ui::BitmapButton& lead, const ButtonPictures& leadPictures, core::ui::BitmapButton& follower,
        const ButtonPictures& followerPictures)
        : QObject(&lead)
        , m_lead(lead)
        , m_follower(follower)
        , m_leadPictures(leadPictures)
        , m_followerPictures(followerPictures)
    {
        showUp(m_lead, m_leadPictures, m_leadPictures.normal);
        showUp(m_follower, m_followerPictures, m_followerPictures.normal);
        lead.setDisabledPicture(greyed(leadPictures.normal));
        follower.setDisabledPicture(greyed(followerPictures.normal));
        lead.installEventFilter(this);
        follower.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool isLead = watched == &m_lead;
        switch (event->type()) {
        case QEvent::Enter:
            showUp(m_lead, m_leadPictures, m_leadPictures.selected);
            showUp(m_follower, m_followerPictures, m_followerPictures.selected);
            break;
        case QEvent::Leave:
            showUp(m_lead, m_leadPictures, m_leadPictures.normal);
            showUp(m_follower, m_followerPictures, m_followerPictures.normal);
            break;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                // The follower gets no press of its own when the lead is clicked, so the pressed
                // picture is put in as its up picture.
                showUp(m_follower, m_followerPictures, m_followerPictures.pressed);
                if (isLead)
                    showUp(m_lead, m_leadPictures, m_leadPictures.pressed);
            }
            break;
        default:
            break;
        }
        // False lets the event go on to the button, which needs it for its own states and clicks.
        return false;
    }

private:
    static void showUp(core::ui::BitmapButton& button, const ButtonPictures& pictures, const QPixmap& up)
    {
        button.setPictures(up, pictures.pressed, pictures.selected);
    }

    core::ui::BitmapButton& m_lead;
    core::ui::BitmapButton& m_follower;
    ButtonPictures m_leadPictures;
    ButtonPictures m_followerPictures;
};

} // namespace

SkinMissing::SkinMissing(const QString& path)
    : std::runtime_error(("file is missing! " + path).toStdString())
    , m_path(path)
{
}

QPixmap LoadSkinPicture(const QString& path)
{
    QPixmap picture(path);
    // QPixmap does not throw on a bad file, it just stays null.
    if (picture.isNull()) {
        core::WriteLog(QStringLiteral("[TMainForm.ApplySkin]: file is missing! ") + path);
        throw SkinMissing(path);
    }
    return picture;
}

void TilePicture(QWidget& widget, const QPixmap& picture)
{
    QPalette palette = widget.palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

void SkinPublishGroup(core::ui::BitmapButton& rbt_publish, core::ui::BitmapButton& rbt_down)
{
    new ButtonPair(rbt_publish, loadButtonPictures(QStringLiteral("publish")), rbt_down,
        loadButtonPictures(QStringLiteral("arrow")));
}

void SkinUpdateButtons(core::ui::BitmapButton& rbt_download, core::ui::BitmapButton& rbt_num)
{
    // These pictures come from the publish folder too, as loadButtonPictures always looks there.
    new ButtonPair(
        rbt_download, loadButtonPictures(QStringLiteral("btn")), rbt_num, loadButtonPictures(QStringLiteral("num")));
}

} // namespace app
