#include "import/quickpdf.h"

#include "core/workermessages.h"
#include "platform/messages.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace import {
namespace {

// A zero parameter means that no text was sent and is recorded as a dash.
QString text(std::uintptr_t pointer)
{
    return pointer ? *reinterpret_cast<const QString*>(pointer) : QStringLiteral("-");
}

// Records what reaches the progress dialog, reading the texts while the sender still owns them.
class ProgressFormStandIn {
public:
    ProgressFormStandIn()
        : m_receiver([this](unsigned msg, platform::WParam wp, platform::LParam lp) {
            // The box message carries plain numbers; taken as addresses, 200 and 150 would be read
            // as texts and crash.
            if (msg == core::CM_SNAPSHOT_BOX_SIZE)
                m_seen << QStringLiteral("box %1 %2").arg(wp).arg(lp);
            else
                m_seen << QStringLiteral("%1 %2 %3").arg(msg).arg(text(wp), text(std::uintptr_t(lp)));
            return 0;
        })
    {
        core::SetProgressFormHandle(m_receiver.handle());
    }
    // Clears the shared handle before the receiver is destroyed, so later tests do not send to a
    // dead window.
    ~ProgressFormStandIn() { core::SetProgressFormHandle(0); }
    QStringList seen() const { return m_seen; }

private:
    QStringList m_seen;
    platform::MessageReceiver m_receiver;
};

// The box size must come before the request it belongs to. SnapshotSwf and SnapshotSwfTo share
// message 6025 and differ in the second text.
TEST(SnapshotRequests, ReachTheProgressDialogWithTheSendersTexts)
{
    ProgressFormStandIn form;
    TQuickPDF::SnapshotSwf(QStringLiteral("/w/p1.swf"));
    TQuickPDF::SnapshotSwfTo(QStringLiteral("/w/p2.swf"), QStringLiteral("/w/p2.jpg"));
    TQuickPDF::SnapshotSwfInBox(QStringLiteral("/w/p3.swf"), QStringLiteral("/w/t3.jpg"), 200, 150);
    EXPECT_EQ(form.seen(),
        QStringList({ "6025 /w/p1.swf -", "6025 /w/p2.swf /w/p2.jpg", "box 200 150", "6026 /w/p3.swf /w/t3.jpg" }));
}

TEST(SnapshotRequests, NothingIsSentWithoutAProgressDialog)
{
    ProgressFormStandIn form;
    core::SetProgressFormHandle(0); // the dialog is gone
    TQuickPDF::SnapshotSwfInBox(QStringLiteral("/w/p.swf"), QStringLiteral("/w/p.jpg"), 1, 1);
    TQuickPDF::SnapshotSwf(QStringLiteral("/w/p.swf"));
    EXPECT_TRUE(form.seen().isEmpty());
}

} // namespace
} // namespace import
