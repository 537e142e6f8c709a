// Every field of a stranger's package that can name a file, in every form a path can take: no byte of a file
// outside the project reaches the work folder (which the search index and the preview server read), the next
// save or a publication.
#include "core/book/gallery.h"
#include "core/book/imageelems.h"
#include "core/book/mediaelems.h"
#include "core/book/page.h"
#include "core/book/playlist.h"
#include "core/book/textelems.h"
#include "core/folderzip.h"
#include "core/model/addnew.h"
#include "core/pathgetter.h"
#include "core/project/project.h"
#include "projectfile/packagereader.h"
#include "projectfile/packagewriter.h"
#include "projectfixture.h"
#include "publish/publishcontext.h"
#include "publishfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace strangerreferencestest {
namespace {

using importtest::ReadAll;

// How a crafted package names a file outside the work folder.
enum class Form { Absolute, DotDot, Backslashes, Encoded, FileScheme, SchemeFolder, PlantedLink };

struct FormCase {
    Form form;
    const char* name;
};

void PrintTo(const FormCase& row, std::ostream* out) { *out << row.name; }

const FormCase Forms[] = {
    { Form::Absolute, "absolute" },
    { Form::DotDot, "dotdot" },
    { Form::Backslashes, "backslashes" },
    { Form::Encoded, "encoded" },
    { Form::FileScheme, "file_scheme" },
    // "files/x://../../<way out>" with a folder "files/x:" in the package: no web address, a way out.
    { Form::SchemeFolder, "scheme_folder" },
    // A reference into the work folder where, after the open, someone plants a link to the file.
    { Form::PlantedLink, "planted_link" },
};

// Where a reference goes in the project; each field gets a secret file of its own, so that a leak names it.
struct Field {
    const char* name;
    const char* extension;
};

const Field Fields[] = {
    { "page picture", ".jpg" },
    { "Flickr page picture", ".jpg" },
    { "picture", ".jpg" },
    { "YouTube picture", ".jpg" },
    { "Flickr picture", ".jpg" },
    { "GIF picture", ".gif" },
    { "video", ".flv" },
    { "video poster", ".jpg" },
    { "video skin", ".swf" },
    { "Vimeo id", ".flv" },
    { "sounds playlist", ".xml" },
    { "playlist track", ".mp3" },
    { "playlist skin", ".swf" },
    { "gallery picture", ".jpg" },
    { "gallery list", ".xml" },
    { "gallery photo", ".jpg" },
    { "shape", ".swf" },
    { "dynamic text", ".swf" },
    { "bubble", ".swf" },
    { "action skin", ".swf" },
    { "action video", ".flv" },
    { "action music", ".xml" },
    { "action movie", ".swf" },
    { "action gallery", ".jpg" },
    { "action gallery list", ".xml" },
    { "logo", ".jpg" },
    { "background picture", ".jpg" },
    { "bookcase picture", ".jpg" },
    { "background music", ".mp3" },
    { "quick import document", ".pdf" },
};

QByteArray marker(int field) { return "OUTSIDE-SECRET-" + QByteArray::number(field) + "-END"; }

class StrangerReferencesTest : public publishtest::PublishTest, public ::testing::WithParamInterface<FormCase> {
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        program = useProgramFolderWithConverter();
        m_sandbox.writeFile(QStringLiteral("viewer/index.html"), "<html>viewer</html>");
        ASSERT_TRUE(core::ZipFolder(1, path(QStringLiteral("viewer/")), program + QStringLiteral("Tuvell.dll"), 0));
        for (int f = 0; f < int(std::size(Fields)); ++f) {
            secrets << m_sandbox.writeFile(
                QStringLiteral("home/secret_%1%2").arg(f).arg(QLatin1String(Fields[f].extension)), marker(f));
            // a page picture's text lies beside it
            m_sandbox.writeFile(QStringLiteral("home/secret_%1.txt").arg(f), marker(f));
        }
    }

    // The reference a crafted package holds for a field's secret, in the form of the row.
    QString reference(int field, const QString& work) const
    {
        const QString secret = secrets.at(field);
        const QString climb = QDir(work).relativeFilePath(secret);
        switch (GetParam().form) {
        case Form::Absolute:
            return secret;
        case Form::DotDot:
            return climb;
        case Form::Backslashes:
            return QString(climb).replace(u'/', u'\\');
        case Form::Encoded:
            return QString(climb).replace(QStringLiteral("../"), QStringLiteral("%2e%2e%2f"));
        case Form::FileScheme:
            return QStringLiteral("file://") + secret;
        case Form::SchemeFolder:
            return QStringLiteral("files/x://../../") + climb;
        case Form::PlantedLink:
            return plantedName(field);
        }
        return {};
    }
    static QString plantedName(int field)
    {
        return QStringLiteral("files/elements/planted_%1%2").arg(field).arg(QLatin1String(Fields[field].extension));
    }
    int fieldIndex(const char* name) const
    {
        for (int f = 0; f < int(std::size(Fields)); ++f) {
            if (qstrcmp(Fields[f].name, name) == 0)
                return f;
        }
        ADD_FAILURE() << "no field " << name;
        return 0;
    }
    QString ref(const char* field, const QString& work) const { return reference(fieldIndex(field), work); }

    // The recipe of the crafted package: an honest package of a small book, re-packed with every field that
    // can name a file naming a secret of its own.
    QString craftPackage(const QString& work)
    {
        const QString honest = path(QStringLiteral("honest/book.pw"));
        importtest::SampleProject sample = importtest::BuildPlainProject(path(QStringLiteral("outside/")), honest, 4);
        projectfile::PackageWriter(*sample.project, core::GetWorkFolder(true), sink).WritePackage();

        const QString unpacked = path(QStringLiteral("crafted/"));
        EXPECT_TRUE(core::UnzipToFolder(honest, unpacked));
        m_sandbox.writeFile(QStringLiteral("crafted/files/x:/keep.txt"), "a folder named like an address");
        const QString xml = unpacked + QStringLiteral("files/other/project.xml");
        core::TProject project;
        project.LoadFromFile(xml);
        core::Tchapter* chapter = project.book()->GetChapter(0);
        const auto setSource = [](core::TActionElem& picture, const QString& reference) {
            while (picture.Count() > 0)
                picture.Delete(0);
            auto source = std::make_unique<core::Tsrc>();
            source->Setnodevalue(reference);
            source->Setlang(QStringLiteral("en"));
            picture.Add(std::move(source));
        };
        auto* firstPicture = dynamic_cast<core::Timg*>(chapter->GetPage(0)->GetElement(0));
        setSource(*firstPicture, ref("page picture", work));
        auto* flickrPage = dynamic_cast<core::Timg*>(chapter->GetPage(1)->GetElement(0));
        flickrPage->Setfiletype(3);
        setSource(*flickrPage, ref("Flickr page picture", work));

        core::Tpage* page = chapter->GetPage(2);
        const auto picture = [&](const char* field, int kind) {
            auto* element = core::AddNewItem<core::Timg>(*page);
            element->Setcaption(QLatin1String(field));
            element->Setfiletype(kind);
            setSource(*element, ref(field, work));
        };
        picture("picture", 0);
        picture("YouTube picture", 2);
        picture("Flickr picture", 3);
        setSource(*core::AddNewItem<core::Tgif>(*page), ref("GIF picture", work));
        auto* video = core::AddNewItem<core::Tvid>(*page);
        video->Setsrc(ref("video", work));
        video->Setpreview(ref("video poster", work));
        video->Setgui(ref("video skin", work));
        core::AddNewItem<core::Tvim>(*page)->Setsrc(ref("Vimeo id", work));
        core::AddNewItem<core::Tsnds>(*page)->Setsrc(ref("sounds playlist", work));
        // A playlist and a gallery of the package whose entries lead out.
        core::Tplaylist list;
        list.Setskin(ref("playlist skin", work));
        list.AddMusic()->Setsrc(ref("playlist track", work));
        list.SaveToFile(unpacked + QStringLiteral("files/elements/list.xml"));
        core::AddNewItem<core::Tsnds>(*page)->Setsrc(QStringLiteral("files/elements/list.xml"));
        core::TGallery photos;
        auto photo = std::make_unique<core::Tphoto>();
        photo->Setfilename(ref("gallery photo", work));
        photos.AddPhoto(std::move(photo));
        photos.SaveToFile(unpacked + QStringLiteral("files/elements/photos.xml"));
        auto* gallery = core::AddNewItem<core::Tgal>(*page);
        gallery->Setsrc(ref("gallery picture", work));
        gallery->Setxml(QStringLiteral("files/elements/photos.xml"));
        core::AddNewItem<core::Tgal>(*page)->Setxml(ref("gallery list", work));
        core::AddNewItem<core::Tarea>(*page)->Setsrc(ref("shape", work));
        core::AddNewItem<core::Tdytxt>(*page)->Setsrc(ref("dynamic text", work));
        core::AddNewItem<core::Tbutxt>(*page)->Setsrc(ref("bubble", work));
        const auto action = [&](int id, const char* field) {
            auto* text = core::AddNewItem<core::Ttxt>(*page);
            text->action()->Setactionid(id);
            text->action()->Setsrc(ref(field, work));
            return text->action();
        };
        action(7, "action video")->Setgui(ref("action skin", work));
        action(8, "action music");
        action(9, "action movie");
        action(10, "action gallery")->Setgalxml(ref("action gallery list", work));

        project.Logo()->SetUseLogo(true);
        project.Logo()->SetImagePath(ref("logo", work));
        project.Backgd()->SetUseBackImg(true);
        project.Backgd()->SetImagePath(ref("background picture", work));
        project.BookCase()->AddItem()->Setthumbnail(ref("bookcase picture", work));
        project.SetUseBackSound(true);
        project.Playlist()->AddMusic()->Setsrc(ref("background music", work));
        project.SetIsQuick(true);
        project.SetQuickFile(ref("quick import document", work));
        project.SaveToFile(xml);

        const QString crafted = path(QStringLiteral("crafted.pw"));
        EXPECT_TRUE(core::ZipFolder(1, unpacked, crafted, 9));
        return crafted;
    }

    // The fields whose secret the files under a folder hold, one a line; links are followed only when
    // `followLinks`.
    std::string leaksUnder(const QString& folder, bool followLinks = true) const
    {
        QStringList found;
        for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = it.next();
            if (!followLinks && QFileInfo(file).isSymLink())
                continue;
            const QByteArray bytes = ReadAll(file);
            for (int f = 0; f < int(std::size(Fields)); ++f) {
                if (bytes.contains(marker(f)))
                    found << QLatin1String(Fields[f].name) + QStringLiteral(" in ") + file.mid(folder.size());
            }
        }
        return found.join(u'\n').toStdString();
    }

    QString program;
    QStringList secrets;
    testsupport::RecordingSink sink;
};

TEST_P(StrangerReferencesTest, NoOutsideFileReachesTheWorkFolderThePackageOrThePublication)
{
    core::ResetWorkFolder();
    const QString W = core::GetWorkFolder(true);
    const QString crafted = craftPackage(W);

    core::TProject project;
    projectfile::PackageReader reader(project, W, sink);
    reader.OpenPackage(crafted, false);
    // The search index, the page texts and every copy the preview serves lie in the work folder.
    EXPECT_EQ(leaksUnder(W, false), "");
    if (GetParam().form == Form::PlantedLink) {
        QDir().mkpath(W + QStringLiteral("files/elements"));
        for (int f = 0; f < int(std::size(Fields)); ++f)
            ASSERT_TRUE(QFile::link(secrets.at(f), W + plantedName(f)));
    }

    const QString saved = path(QStringLiteral("saved/again.pw"));
    project.SetProjectName(saved);
    projectfile::PackageWriter(project, W, sink).WritePackage();
    ASSERT_TRUE(core::UnzipToFolder(saved, path(QStringLiteral("saved/unpacked/"))));
    EXPECT_EQ(leaksUnder(path(QStringLiteral("saved/unpacked/"))), "");

    // The HTML folder with its mobile version; the other formats pack what it stages, and their archives are
    // stored uncompressed, so a secret would show in their bytes as well.
    const QString staging = stageHtmlWithMobile(project, program, W, sink);
    EXPECT_TRUE(QFileInfo::exists(staging + QStringLiteral("index.html")));
    EXPECT_EQ(leaksUnder(staging), "");
}

INSTANTIATE_TEST_SUITE_P(PathForms, StrangerReferencesTest, ::testing::ValuesIn(Forms),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace strangerreferencestest
