#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace importtest {

// Small PDFs made by the tests themselves.
struct TestPage {
    int width = 612;
    int height = 792;
    int rotate = 0;
    QString text; // Latin-1 only (Helvetica), drawn near the top left
    bool markBottomLeft = false; // a black 100 x 100 pt square at the bottom left of the unrotated page
};

struct TestOutlineItem {
    QString title;
    int page = 1;
    std::vector<TestOutlineItem> children;
};

// A hand-written PDF: any page sizes and rotations, and an outline of any depth.
QByteArray BuildPdf(const std::vector<TestPage>& pages, const std::vector<TestOutlineItem>& outline = {});
QString WriteFile(const QString& path, const QByteArray& content);

// One page per text, written by QPdfWriter with embedded fonts, so that any script can be read back.
bool WriteUnicodePdf(const QString& path, const QStringList& pageTexts);

// A copy of `source` that opens only with the user password (Ghostscript).
bool EncryptPdf(const QString& source, const QString& target, const QString& userPassword);

} // namespace importtest
