/*
 * Runs the page editor's canvas inside a TShockwaveFlashEx host and talks to it as a program
 * would, through XML calls and notes. The constructor sets a role movie that brings up the canvas;
 * call then sends requests in, and what the host reports through OnFlashCall gathers in m_notes
 * until takeNotes empties it. A test normally starts with load, which uses up the completion note,
 * so later notes stem from the test's own steps.
 */
#include "canvasfixture.h"

#include "core/flashparams.h"
#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using platform::ui::TShockwaveFlashEx;

CanvasFixture::CanvasFixture()
    : m_host(std::make_unique<TShockwaveFlashEx>())
{
    // Comes before SetMovie, so the canvas is already registered when the host meets the role
    // movie.
    pageeditor::ui::RegisterPageEditorCanvas();
    m_host->resize(kWidth, kHeight);
    QDir().mkpath(m_sandbox.root() + QStringLiteral("work"));
    const QString movie = m_sandbox.root() + QStringLiteral("work/PageEditor.swf");
    EXPECT_TRUE(platform::swf::WriteRoleMovie(movie, QSize(kWidth, kHeight), platform::swf::PageEditorRole()));
    m_host->SetMovie(movie);
    EXPECT_FALSE(m_host->isEmpty());
    // Connected after SetMovie, so notes sent while the movie is being set are not recorded.
    QObject::connect(m_host.get(), &TShockwaveFlashEx::OnFlashCall, [this](const QString& request) {
        const core::TFlashParamParser parser(request);
        m_notes << (QStringList { parser.GetFunctionName() } + parser.Arguments()).join(QLatin1Char(' '));
    });
}

// Defined here, where the host's type is complete, as unique_ptr needs for deleting it.
CanvasFixture::~CanvasFixture() = default;

void CanvasFixture::load(const QString& pageXml)
{
    QString error;
    EXPECT_TRUE(call(QStringLiteral("as_loadxml"), { QStringLiteral("s:") + pageXml }, &error)) << error.toStdString();
    QCoreApplication::processEvents();
    // Compares the whole list, so notes left over from earlier steps fail the load too.
    EXPECT_EQ(takeNotes(), QStringList { QStringLiteral("de_xmlcomplete") });
}

// The prefix picks the type: "s:12" is sent as text, "n:12" as a number. Anything without a prefix
// is a boolean, false unless it is exactly "true".
bool CanvasFixture::call(const QString& name, const QStringList& arguments, QString* error)
{
    core::TFlashParamMerger merger(name);
    for (const QString& a : arguments) {
        if (a.startsWith(QLatin1String("s:")))
            merger.AddString(a.mid(2));
        else if (a.startsWith(QLatin1String("n:")))
            merger.AddNumber(a.mid(2));
        else
            merger.AddBoolean(a == QLatin1String("true"));
    }
    const auto result = m_host->CallFunction(merger.GetXml());
    if (error)
        *error = result.error;
    return result.ok;
}

// An unnamed page picture and a selected element "a" give "-,a|sel=1".
QString CanvasFixture::scene() const
{
    const auto* document = pageeditor::ui::CanvasDocumentOf(*m_host);
    if (!document)
        return QStringLiteral("<no canvas>");
    QStringList names;
    for (const auto& e : document->page().elements)
        names << (e.name.isEmpty() ? QStringLiteral("-") : e.name);
    return names.join(QLatin1Char(',')) + QStringLiteral("|sel=%1").arg(document->selected());
}

QStringList CanvasFixture::takeNotes()
{
    QStringList notes;
    notes.swap(m_notes);
    return notes;
}

QString CanvasFixture::writePicture(const QString& name, const QSize& size, unsigned rgb) const
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    const QString path = m_sandbox.root() + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

// The path is escaped and filled in last, so a percent sign in it is not taken for a placeholder.
// The elements are appended as raw XML.
QString PageXml(const QString& picturePath, const QStringList& elements, const QString& bgcolor)
{
    QString xml = QStringLiteral("<page bgcolor=\"%1\"><img position=\"custom\" left=\"0\" top=\"0\" width=\"%2\" "
                                 "height=\"%3\"><src>%4</src></img>")
                      .arg(bgcolor)
                      .arg(CanvasFixture::kWidth)
                      .arg(CanvasFixture::kHeight)
                      .arg(picturePath.toHtmlEscaped());
    xml += elements.join(QString());
    return xml + QStringLiteral("</page>");
}
