#pragma once

#include <QString>

namespace core {
class TProject;
}

namespace publishedbooktest {

// Writes `bytes` to `path`, making its folder; a failed write fails the test.
void WriteBookFile(const QString& path, const QByteArray& bytes);

// book.xml in `work`: a cover, two inner pages and a back cover of `pageWidth` x `pageHeight`, each page a
// plain picture with its number.
void WriteFourPageBook(const QString& work, int pageWidth, int pageHeight);

// Publishes as the main window's Publish command does: the dialog answered with an HTML folder named `name`
// under `out`, with the mobile version only when asked; the folder the publication reports.
QString PublishAsTheMainWindowDoes(
    core::TProject& project, const QString& out, const QString& name, bool mobile = false);

} // namespace publishedbooktest
