/*
 * Tests the dialog shown after publishing: the code to copy, mailing the result, viewing it and
 * opening its folder. The fixture lays out a small publication in a sandbox, and RecordingActions
 * takes the place of the real actions, so a test reads what would have been opened, started or
 * mailed. The dialog decides by the output path it is given, whether that is a page, a single
 * file, a program, an archive or a folder. Checking the mailed archive needs the unzip program on
 * the machine.
 */
#include "publish/ui/outputform.h"

#include "core/pathgetter.h"
#include "core/ui/bitmapbutton.h"
#include "platform/processrunner.h"
#include "publishuitestkit.h"

#include "support/testsandbox.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace publishuitest {
namespace {

using publish::ui::TOutputForm;

// Writes each action to the log as one line, a word for its kind and then its arguments, and
// starts nothing.
class RecordingActions : public publish::ui::OutputActions {
public:
    void Open(const QString& path) override { log << QStringLiteral("open ") + path; }
    void OpenFolder(const QString& folder) override { log << QStringLiteral("folder ") + folder; }
    bool Start(const QString& program, const QStringList& arguments) override
    {
        // Joins program and arguments with blanks, so a program without arguments gives just start
        // and its path.
        log << (QStringList { QStringLiteral("start"), program } + arguments).join(u' ');
        return true;
    }
    int SendMail(QWidget*, const QStringList& files) override
    {
        log << QStringLiteral("mail ") + files.join(u',');
        // Replaced by each mail, not added to, so it holds the files of the last one only.
        mailed = files;
        return 0;
    }
    QStringList log;
    QStringList mailed;
};

class OutputFormTest : public ::testing::Test {
protected:
    // Lays out a publication with a page and a nested file, so that an archive of it must include
    // subfolders. The work folder is made too, since the tests put the snippet file there or look
    // there for archives.
    void SetUp() override
    {
        book = sandbox.root() + QStringLiteral("out/Book/");
        sandbox.writeFile(QStringLiteral("out/Book/index.html"), "<html></html>");
        sandbox.writeFile(QStringLiteral("out/Book/files/pages/page0001.jpg"), "jpeg");
        QDir().mkpath(core::GetWorkFolder(true));
    }
    // Runs the external unzip program and captures its output, as a check on the archives that
    // does not use the program's own ZIP code.
    platform::ProcessOutcome unzip(const QStringList& arguments) const
    {
        platform::ProcessRun run;
        run.program = QStringLiteral("unzip");
        run.arguments = arguments;
        run.plainLineEnds = true;
        return platform::RunAndCapture(run);
    }

    testsupport::TestSandbox sandbox;
    QString book;
    RecordingActions actions;
};

TEST_F(OutputFormTest, TheSnippetIsShownAsTextOnceAndItsFileGoes)
{
    // Contains markup, a script and a CR LF line end: the markup must appear as plain characters,
    // and the line end comes back from the edit as a single LF.
    const QByteArray snippet = "<object data=\"Book.swf\"><b>bold</b></object>\r\n<script>alert(1)</script>";
    // writeFile takes a path relative to the sandbox, so the absolute path of the snippet file is
    // converted first.
    sandbox.writeFile(QDir(sandbox.root()).relativeFilePath(core::GetWorkCopyHtmlPath()), snippet);
    int fullHeight = 0;
    {
        TOutputForm form(book + QStringLiteral("index.html"), actions);
        // The constructor has read the file and removed it, which is why the second dialog below
        // has nothing to show.
        EXPECT_FALSE(QFileInfo::exists(core::GetWorkCopyHtmlPath()));
        EXPECT_EQ(form.tdt_html->toPlainText(), QString::fromUtf8(snippet).replace(QStringLiteral("\r\n"), "\n"));
        EXPECT_TRUE(form.tdt_html->isReadOnly());
        form.rbt_copy->click();
        EXPECT_EQ(QApplication::clipboard()->text(), form.tdt_html->toPlainText());
        SaveScreenshot(form, QStringLiteral("outputform.png"));
        EXPECT_TRUE(form.tdt_html->isVisible());
        // Kept for the comparison with the second dialog, which gives up the space of the hidden
        // text.
        fullHeight = form.height();
        form.rbt_ok->click();
        EXPECT_EQ(form.result(), 1);
    }
    TOutputForm second(book + QStringLiteral("index.html"), actions);
    second.show();
    EXPECT_FALSE(second.tdt_html->isVisible());
    EXPECT_FALSE(second.rbt_copy->isVisible());
    // Without a snippet the dialog is lower by the height of the text box and a gap of 2 pixels.
    EXPECT_EQ(second.height(), fullHeight - second.tdt_html->height() - 2);
}

TEST_F(OutputFormTest, TheSingleFileShowsHowItIsOpenedAndNoCodeToCopy)
{
    const QByteArray sentence = "Book.swf is the whole book in one file. The program's player opens it: "
                                "LwmPlayer.exe \"Book.swf\" (\"View it\" does that).";
    sandbox.writeFile(QDir(sandbox.root()).relativeFilePath(core::GetWorkCopyHtmlPath()), sentence);
    const QString swf = sandbox.writeFile(QStringLiteral("out/Book/Book.swf"), "FWS");
    TOutputForm form(swf, actions);
    form.show();
    EXPECT_EQ(form.tdt_html->toPlainText(), QString::fromUtf8(sentence));
    EXPECT_TRUE(form.tdt_html->isVisible());
    // The same file was read as in the test above, but here it holds a sentence for the reader and
    // no code for a web page, so it is shown without the copy button.
    EXPECT_FALSE(form.rbt_copy->isVisible());
    SaveScreenshot(form, QStringLiteral("outputform-single-file.png"));
}

TEST_F(OutputFormTest, EmailAttachesAnArchiveNamedAfterTheBookMadeOutsideThePublication)
{
    TOutputForm form(book + QStringLiteral("index.html"), actions);
    form.rbt_emailClick();
    ASSERT_EQ(actions.mailed.size(), 1);
    const QString archive = actions.mailed.first();
    // The name comes from the folder Book, as the file name would have given index.zip.
    EXPECT_EQ(QFileInfo(archive).fileName(), QStringLiteral("Book.zip"));
    EXPECT_FALSE(archive.startsWith(book)) << archive.toStdString();
    EXPECT_TRUE(archive.startsWith(core::GetWorkFolder(true))) << "goes with the work folder";
    EXPECT_TRUE(QFileInfo(archive).isFile()) << "kept for the mail program";
    EXPECT_TRUE(unzip({ QStringLiteral("-tq"), archive }).succeeded());
    const QByteArray listing = unzip({ QStringLiteral("-Z1"), archive }).output;
    // The entries start inside the book's folder, without a leading Book/, and folders have
    // entries of their own. The comparison is exact, so the order counts too.
    EXPECT_EQ(listing, QByteArray("files/\nfiles/pages/\nfiles/pages/page0001.jpg\nindex.html\n"));
    EXPECT_EQ(QDir(book).entryList(QDir::Files), QStringList({ "index.html" })) << "nothing left in the publication";

    form.rbt_emailClick();
    ASSERT_EQ(actions.mailed.size(), 1);
    EXPECT_NE(actions.mailed.first(), archive) << "a second mail gets its own archive";
    // The first archive must outlast the second mail, because a mail program may still be reading
    // it.
    EXPECT_TRUE(QFileInfo(archive).isFile());

    const QString zip = sandbox.writeFile(QStringLiteral("out/Book/Book.zip"), "zip");
    TOutputForm zipped(zip, actions);
    zipped.rbt_emailClick();
    EXPECT_EQ(actions.mailed, QStringList({ zip })) << "an archive is attached as it is";

    // A publication with its ZIP: that ZIP goes, and no second archive is made.
    const QStringList madeBefore = QDir(core::GetWorkFolder(true) + QStringLiteral("mail/")).entryList(QDir::Dirs);
    TOutputForm withArchive(book + QStringLiteral("index.html"), actions, zip);
    withArchive.rbt_emailClick();
    EXPECT_EQ(actions.mailed, QStringList({ zip }));
    EXPECT_EQ(QDir(core::GetWorkFolder(true) + QStringLiteral("mail/")).entryList(QDir::Dirs), madeBefore);
    // The single file's book name is its folder's, not the file's extension-less name.
    const QString swf = sandbox.writeFile(QStringLiteral("out/Book/Book.swf"), "FWS");
    TOutputForm single(swf, actions);
    single.rbt_emailClick();
    // value(0) gives an empty string for an empty list, so a failed mail ends in a failed
    // comparison and not in an access out of range.
    EXPECT_EQ(QFileInfo(actions.mailed.value(0)).fileName(), QStringLiteral("Book.zip"));
}

TEST_F(OutputFormTest, ViewItAndOpenFolderByKindOfOutput)
{
    const QString exe = sandbox.writeFile(QStringLiteral("out/Book/Book.exe"), "MZ");
    // The extension is in capitals to show that its case does not matter.
    const QString scr = sandbox.writeFile(QStringLiteral("out/Book/Book.SCR"), "MZ");
    const QString swf = sandbox.writeFile(QStringLiteral("out/Book/Book.swf"), "FWS");
    // Each row gives the output path, the log line expected from View it, and the folder expected
    // from the folder button. Only known extensions count: my.book has a dot but is treated as a
    // folder output, so its folder is opened. The batch path ends in a slash and is itself the
    // folder.
    const struct {
        const char* what;
        QString path;
        QString viewed;
        QString folder;
    } rows[] = {
        { "HTML", book + QStringLiteral("index.html"), QStringLiteral("open ") + book + "index.html", book },
        { "single file: our player opens it", swf,
            QStringLiteral("start ") + core::ExeFolder() + QStringLiteral("LwmPlayer.exe ") + swf, book },
        { "program: started itself", exe, QStringLiteral("start ") + exe, book },
        { "screen saver: started itself", scr, QStringLiteral("start ") + scr, book },
        { "mobile: no extension", book + QStringLiteral("Book"), QStringLiteral("folder ") + book, book },
        { "a dotted name of a folder output", book + QStringLiteral("my.book"), QStringLiteral("folder ") + book,
            book },
        { "batch folder", sandbox.root() + QStringLiteral("out/"), QStringLiteral("folder ") + sandbox.root() + "out/",
            sandbox.root() + QStringLiteral("out/") },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The actions object is shared by the rows, so its log is emptied before each.
        actions.log.clear();
        TOutputForm form(row.path, actions);
        form.rbt_view->click();
        form.rbt_folder->click();
        // Exactly two entries in the order of the clicks, so neither button may do anything more.
        EXPECT_EQ(actions.log, QStringList({ row.viewed, QStringLiteral("folder ") + row.folder }));
    }
}

} // namespace
} // namespace publishuitest
