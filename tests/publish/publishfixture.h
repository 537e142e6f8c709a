#pragma once

#include "publish/publishcontext.h"
#include "publish/publishroutines.h"
#include "support/recordingsink.h"
#include "support/testsandbox.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

namespace core {
class TProject;
}
namespace importtest {
struct SampleProject;
}

namespace publishtest {

// Output routines that record their calls; the HTML routine writes a small book into the staging root (or
// runs `html` instead when set).
class StandInRoutines : public publish::PublishRoutines {
public:
    void HtmlPublishFiles(publish::PublishContext& context) override;
    void MobilePublishFiles(publish::PublishContext& context) override { record(context, "mobile"); }
    void SWFPublishFiles(publish::PublishContext& context) override { record(context, "swf"); }
    void WriteCopyHtml(publish::PublishContext& context, bool swf) override;
    void EXEPublishFiles(publish::PublishContext& context, const QString& extension) override;
    void APPPublishFiles(publish::PublishContext& context) override { record(context, "app"); }
    void VideoPublishFiles(publish::PublishContext& context) override { record(context, "video"); }
    void FinishQuickImport(publish::PublishContext& context) override { record(context, "quick"); }
    void PublishBatchFiles(publish::PublishContext& context) override { record(context, "batch"); }

    std::function<void(publish::PublishContext&)> html;
    QStringList* calls = nullptr; // outlives the thread that owns the routines

private:
    void record(publish::PublishContext& context, const QString& call);
};

// Every file and folder under a folder with the bytes of the files ("<dir>" for folders).
QMap<QString, QByteArray> TreeOf(const QString& folder);
// The staging folders ("{GUID}") left in the temp folder.
QStringList StagingFoldersIn(const QString& tempFolder);
// The translated texts of language keys, for comparing with what a sink recorded.
QStringList Texts(const QStringList& keys);

class PublishTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& relative) const { return m_sandbox.root() + relative; }
    publish::PublishRequest request(
        const QString& name, publish::PublishFormat format = publish::PublishFormat::Html) const;
    // A small program folder at "program/" in the sandbox: start page, snippet, scripts, framework movie,
    // preloader and the real templates. Returns its path.
    QString writeProgramFolder();
    // The same program folder made the roots' program folder, with the real page converter the sample's pages
    // need. Returns its path.
    QString useProgramFolderWithConverter();
    // Points the context at publishing the sample as "demo" from `program` into a fresh "staging/".
    void aimAtStaging(publish::PublishContext& context, const QString& program, const importtest::SampleProject& sample,
        testsupport::RecordingSink& sink) const;
    // Stages `project` from `program` and `workFolder` as the HTML folder "demo" with its mobile version, as the
    // thread's HTML routine does, into a fresh "staging/"; returns that folder.
    QString stageHtmlWithMobile(core::TProject& project, const QString& program, const QString& workFolder,
        testsupport::RecordingSink& sink) const;

    testsupport::TestSandbox m_sandbox;
};

} // namespace publishtest
