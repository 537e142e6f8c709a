#pragma once

#include <QString>

namespace app {

// The addresses the Help menu opens.
inline QString HomePageAddress() { return QStringLiteral("https://pagewing.example.org/"); }
inline QString FaqAddress() { return QStringLiteral("https://pagewing.example.org/faq/"); }
inline QString ContactAddress() { return QStringLiteral("mailto:support@pagewing.example.org"); }

} // namespace app
