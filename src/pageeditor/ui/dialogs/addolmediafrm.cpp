/*
 * Takes a pasted Flickr, YouTube or Vimeo reference and resolves it to the value the caller
 * stores. Video input is resolved at once inside Accept, while Flickr input starts a request and
 * leaves the dialog open until flickrAnswered delivers the address and closes it. m_request owns
 * the request in progress and is emptied when that request ends, fails to start or the dialog
 * closes. ShowAddOnlineMediaDialog runs the form modally and writes back only a changed value.
 */
#include "pageeditor/ui/dialogs/addolmediafrm.h"

#include "core/onlinemedia/flickrclient.h"
#include "core/onlinemedia/flickrsizes.h"
#include "core/onlinemedia/videoaddress.h"
#include "core/ui/bitmapbutton.h"
#include "pageeditor/dialogs/listresults.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pageeditor::ui {

namespace {

QString titleOf(int kind)
{
    return kind == 0 ? QStringLiteral("Add Flickr")
        : kind == 1  ? QStringLiteral("Add YouTube")
                     : QStringLiteral("Add Vimeo");
}

QString promptOf(int kind)
{
    return kind == 0 ? QStringLiteral("Please enter Flickr image ID or URL")
        : kind == 1  ? QStringLiteral("Please enter YouTube video ID or URL")
                     : QStringLiteral(" Please enter Vimeo video ID or URL");
}

} // namespace

TAddOLMediafrm::TAddOLMediafrm(int kind, const QString& flickrEndpoint, QWidget* parent)
    : TEditorDialog(titleOf(kind), parent)
    , m_kind(kind)
    , m_endpoint(flickrEndpoint)
{
    setObjectName(QStringLiteral("TAddOLMediafrm"));
    lblPrompt = new QLabel(promptOf(kind), body());
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    edtValue = new QLineEdit(body());
    edtValue->setObjectName(QStringLiteral("edtValue"));
    lblBusy = new QLabel(QStringLiteral("Asking Flickr..."), body());
    lblBusy->setObjectName(QStringLiteral("lblBusy"));
    lblBusy->hide();
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(lblPrompt);
    column->addWidget(edtValue);
    column->addWidget(lblBusy);
    column->addStretch(1);
    // Closing abandons a question still out.
    connect(this, &QDialog::finished, this, [this] { m_request.reset(); });
    resize(420, 150);
    finishCreate();
}

TAddOLMediafrm::~TAddOLMediafrm() = default;

bool TAddOLMediafrm::isBusy() const { return m_request && m_request->isRunning(); }

bool TAddOLMediafrm::Accept()
{
    // The OK button is disabled during a request, but this check also matters by itself: going on
    // would assign a new object to m_request and destroy the one still running.
    if (isBusy())
        return false;
    const QString text = edtValue->text().trimmed();
    if (text.isEmpty()) {
        Warn(QStringLiteral("CONST_PE_EMPTY_OLMEDIA"));
        return false;
    }
    if (m_kind == 0) {
        m_request = std::make_unique<core::TFlickrRequest>(m_endpoint);
        connect(m_request.get(), &core::TFlickrRequest::finished, this, &TAddOLMediafrm::flickrAnswered);
        if (!m_request->Start(core::FlickrPhotoId(text))) {
            // Must be read before reset(), which destroys the request that knows the reason.
            const bool unreachable = m_request->isUnreachable();
            m_request.reset();
            Warn(unreachable ? QStringLiteral("CONST_PE_UNREACHABLE_OLMEDIA")
                             : QStringLiteral("CONST_PE_ERROR_OLMEDIA"));
            return false;
        }
        rbt_ok->setEnabled(false);
        edtValue->setEnabled(false);
        lblBusy->show();
        // Nothing has failed here: false only keeps the dialog open, and flickrAnswered ends it
        // later through done().
        return false;
    }
    // As in titleOf and promptOf, each kind other than 0 and 1 counts as Vimeo. An empty result
    // means that the text was not recognised.
    m_value = m_kind == 1 ? core::GetYouTubeEmbedUrl(text) : core::GetVimeoVideo(text);
    if (m_value.isEmpty()) {
        Warn(QStringLiteral("CONST_PE_ERROR_OLMEDIA"));
        return false;
    }
    return true;
}

void TAddOLMediafrm::flickrAnswered(bool ok, const QString& address)
{
    rbt_ok->setEnabled(true);
    edtValue->setEnabled(true);
    lblBusy->hide();
    const bool unreachable = m_request->isUnreachable();
    // The request is the sender of the signal being handled, so deleting it here would pull it
    // away under its own call. release() empties m_request and deleteLater() frees the object from
    // the event loop.
    m_request.release()->deleteLater();
    if (!ok) {
        Warn(unreachable ? QStringLiteral("CONST_PE_UNREACHABLE_OLMEDIA") : QStringLiteral("CONST_PE_ERROR_OLMEDIA"));
        return;
    }
    m_value = address;
    // Closes directly, since going through Accept would start a second request for the same text.
    done(core::ui::mrOk);
}

int ShowAddOnlineMediaDialog(int kind, QString& value, int mode, QWidget* parent)
{
    TAddOLMediafrm form(kind, core::DefaultFlickrEndpoint(), parent);
    if (mode == 1)
        form.edtValue->setText(value);
    if (form.exec() != core::ui::mrOk)
        return kResultUnchanged;
    const int result = EditResult(true, value, form.value());
    if (result == kResultChanged)
        value = form.value();
    return result;
}

} // namespace pageeditor::ui
