#pragma once

#include "core/project/project.h"
#include "standinimporthost.h"
#include "support/testsandbox.h"

#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace importtest {

// The src of the page's picture element in the first language; "" when there is none.
QString SrcOf(const core::TProject& project, int index);
QString ReadText(const QString& path);
// Leaves the widget's picture under the build's tests/import.
void SaveScreenshot(QWidget& widget, const QString& name);

// The import dialog's tests: the program's language file loaded, a sandbox with the work folder, and the
// scripted main window.
class ImportFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const { return m_sandbox.root() + name; }
    QString threePagePdf();
    // A green 40 x 30 picture.
    QString png(const QString& name);
    static QString text(const char* key);

    testsupport::TestSandbox m_sandbox;
    StandInImportHost m_host;
};

} // namespace importtest
