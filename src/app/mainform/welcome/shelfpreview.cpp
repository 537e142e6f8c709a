/*
 * Turns a shelf path into the path of a movie to play. A folder is answered from its own files
 * without touching the open project, while a file replaces that project and goes through the
 * project open job. That job talks to ShelfOpenHost, which forwards dialogs and errors to the
 * window's own host.
 */
#include "app/mainform/welcome/shelfpreview.h"

#include "app/mainform/mainform.h"
#include "core/bookhelpers/projectbook.h"
#include "core/orlutils.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/projectfilehost.h"
#include "projectfile/projectfilejobs.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// The open job's host for a book that is only looked at: the window's progress dialog and messages, but no
// design page, no page thumbnails and no design movie.
class ShelfOpenHost : public projectfile::ProjectFileHost {
public:
    explicit ShelfOpenHost(TMainForm& form)
        : m_form(form)
        , m_window(form.FileHost())
    {
    }
    platform::WindowHandle ProgressHandle() override { return m_window.ProgressHandle(); }
    int ShowProgressModal() override { return m_window.ShowProgressModal(); }
    void PageThumb(const QString&) override { }
    void PrepareWorkFiles() override { m_form.CMPrepareWorkFiles(); }
    // Stands in for the form's CMProjectReady: the template is applied with true whatever number
    // arrives, and no design page is shown.
    void ProjectReady(int) override
    {
        core::TProject& project = *m_form.Project();
        m_form.Hooks().contents->ApplyTemplate(project, project.TemplateGroup(), project.TemplateName(), true);
        m_form.RebuildLayoutXml();
        core::WriteBookXml(&project);
    }
    void ShowError(const QString& text) override { m_window.ShowError(text); }
    void CloseProject() override { m_window.CloseProject(); }

private:
    TMainForm& m_form;
    projectfile::ProjectFileHost& m_window;
};

} // namespace

QString OpenShelfBook(TMainForm& form, const QString& path)
{
    if (path.isEmpty() || core::IsUrl(path))
        return {};
    const QFileInfo info(path);
    if (info.isDir()) {
        const QString movie = QDir(path).filePath(QStringLiteral("book.swf"));
        return QFileInfo(movie).isFile() ? movie : QString();
    }
    // A missing file ends here before the save question is asked, and a refused question leaves
    // the open project as it was.
    if (!info.isFile() || !form.AskSaveProject())
        return {};
    form.CloseProject();
    // Must come before the job, which is given *form.Project() to load into.
    form.NewProject();
    ShelfOpenHost host(form);
    if (projectfile::OpenProjectFile(info.absoluteFilePath(), false, *form.Project(), host)
        != projectfile::FileJobResult::Done)
        return {};
    return core::GetBookSwfPath(true);
}

} // namespace app
