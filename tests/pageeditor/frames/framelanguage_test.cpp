/*
 * Checks that the shipped English language file agrees with the captions the property frames
 * really carry. One instance of each form is built, its captions are written to an en.xml in the
 * sandbox, and the form's element there is compared as text with the one in the program folder. A
 * caption changed in a frame fails here until the shipped file follows.
 */
#include "recordinghost.h"

#include "core/ui/formtranslator.h"
#include "pageeditor/ui/frames/galleryframe.h"
#include "pageeditor/ui/frames/imagepropframe.h"
#include "pageeditor/ui/frames/mediapropframe.h"
#include "pageeditor/ui/frames/olmediapropframe.h"
#include "pageeditor/ui/frames/otherspacefrm.h"
#include "pageeditor/ui/frames/pagepropframe.h"
#include "pageeditor/ui/frames/shapepropframe.h"
#include "pageeditor/ui/frames/swfpropframe.h"
#include "pageeditor/ui/frames/txtpropframe.h"
#include "support/testsandbox.h"

#include <QDomDocument>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace pageeditor::ui;

namespace {

// A form's element of a language file, as text.
QString formElement(const QString& path, const QString& form)
{
    QFile file(path);
    QDomDocument document;
    // An unreadable file yields a marker with its path, not an empty string, so two unreadable
    // files still differ and the failure names them.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return QStringLiteral("<unreadable %1>").arg(path);
    const QDomElement element
        = document.documentElement().firstChildElement(QStringLiteral("Forms")).firstChildElement(form);
    QString text;
    QTextStream stream(&text);
    element.save(stream, 2);
    return text;
}

} // namespace

TEST(FrameLanguage, TheLanguageFileHoldsEveryCaptionOfTheFrames)
{
    testsupport::TestSandbox sandbox;
    // The host is declared before the frames that are built on it, so it is destroyed after them.
    framestest::RecordingHost host;
    TTxtPropFrame text(host);
    TImagePropFrame image(host);
    TSWFPropFrame swf(host);
    TGalleryFrame gallery(host);
    TMediaPropFrame media(host);
    TOLMediaPropFrame online(host);
    TShapePropFrame shape(host);
    TPagePropFrame page(host);
    TotherSpaceFrm space(QString(), 0);
    const std::pair<QWidget*, const char*> forms[]
        = { { &text, "TTxtPropFrame" }, { &image, "TImagePropFrame" }, { &swf, "TSWFPropFrame" },
              { &gallery, "TGalleryFrame" }, { &media, "TMediaPropFrame" }, { &online, "TOLMediaPropFrame" },
              { &shape, "TShapePropFrame" }, { &page, "TPagePropFrame" }, { &space, "TotherSpaceFrm" } };
    const QString extracted = sandbox.root() + QStringLiteral("en.xml");
    const QString shipped = testsupport::ProgramFolder() + QStringLiteral("UILanguages/en.xml");
    for (auto [form, name] : forms) {
        SCOPED_TRACE(name);
        // The element is read back right after each save, so the comparison does not depend on
        // earlier forms staying in the file.
        ASSERT_TRUE(core::ui::SaveFormCaptionsToLanguageFile(extracted, form));
        EXPECT_EQ(formElement(shipped, QString::fromLatin1(name)).toStdString(),
            formElement(extracted, QString::fromLatin1(name)).toStdString());
    }
}
