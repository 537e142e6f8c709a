#pragma once

#include <QString>

namespace app {

// The addresses the Help menu and the publish dialog's links open; an empty one hides its link.
inline QString HomePageAddress() { return QStringLiteral("https://pagewing.example.org/"); }
inline QString FaqAddress() { return QStringLiteral("https://pagewing.example.org/faq/"); }
inline QString ContactAddress() { return QStringLiteral("mailto:support@pagewing.example.org"); }
// The maker's pages on two social networks, behind the welcome page's buttons rbt_f and rbt_t.
inline QString FacebookPageAddress() { return QStringLiteral("https://www.facebook.com/pagewing.example"); }
inline QString TwitterPageAddress() { return QStringLiteral("https://twitter.com/pagewing_example"); }
inline QString FormatHelpAddress() { return QStringLiteral("https://pagewing.example.org/help/output-formats/"); }
// No tutorial page for video publishing yet.
inline QString VideoTutorialAddress() { return QString(); }
// Whether the program may reach out on its own (tutorials, update list); PAGEWING_OFFLINE set keeps it quiet.
inline bool MayFetchOnItsOwn() { return qEnvironmentVariableIsEmpty("PAGEWING_OFFLINE"); }
// The update list checked at each start.
inline QString UpdateListAddress()
{
    return MayFetchOnItsOwn() ? QStringLiteral("https://pagewing.example.org/update.xml") : QString();
}
// The page whose links the welcome page lists as tutorials.
inline QString TutorialPageAddress()
{
    return MayFetchOnItsOwn() ? QStringLiteral("https://pagewing.example.org/tutorials/") : QString();
}

} // namespace app
