// Opens one page of a published book on the real canvas and prints, as JSON, each element's box on the page
// (after rotation and scale), the colour each shape was filled with and how each text was laid out (lines and
// height of its text and of an "Introduction" title); saves the canvas's frame as a PNG. Used by
// viewerpage.test.mjs and textlayout.test.mjs to hold the canvas against the viewer.
// Run: pageeditor_canvas_probe <book folder> <page index from 0> <png>
#include "core/model/xmlelement.h"
#include "pageeditor/canvas/canvasdocument.h"
#include "pageeditor/canvas/canvasgeometry.h"
#include "pageeditor/canvas/canvasstyles.h"
#include "pageeditor/canvas/canvastext.h"
#include "pageeditor/ui/canvas/canvasruntime.h"
#include "platform/swf/swfmovie.h"
#include "platform/swf/swfrole.h"
#include "platform/ui/shockwaveflashex.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using namespace pageeditor::canvas;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: pageeditor_canvas_probe <book folder> <page index> <png>\n");
        return 2;
    }
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const int wanted = QString::fromLocal8Bit(argv[2]).toInt();
    QFile file(folder + QStringLiteral("/book.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const auto book = core::XmlElement::parse(file.readAll());
    const QSize stage(
        book->attribute(QStringLiteral("pagewidth")).toInt(), book->attribute(QStringLiteral("pageheight")).toInt());
    QString pageXml;
    int at = 0;
    for (const auto& chapter : book->nodes()) {
        if (!chapter.element || chapter.element->name() != QLatin1String("chapter"))
            continue;
        for (const auto& page : chapter.element->nodes()) {
            if (page.element && page.element->name() == QLatin1String("page") && at++ == wanted)
                pageXml = QString::fromUtf8(page.element->toXml(false, false));
        }
    }
    // The movie lies in the book folder, so that the page's relative paths are read from there.
    const QString movie = folder + QStringLiteral("/PageEditorProbe.swf");
    if (pageXml.isEmpty() || !platform::swf::WriteRoleMovie(movie, stage, platform::swf::PageEditorRole()))
        return 1;
    pageeditor::ui::RegisterPageEditorCanvas();
    platform::ui::TShockwaveFlashEx host;
    host.resize(stage);
    host.SetMovie(movie);
    const QString request = QStringLiteral("<invoke name=\"as_loadxml\" returntype=\"xml\"><arguments><string>%1"
                                           "</string></arguments></invoke>")
                                .arg(pageXml.toHtmlEscaped());
    const auto result = host.CallFunction(request);
    QFile::remove(movie);
    if (!result.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    const QImage frame = host.PaintFrame(stage);
    frame.save(QString::fromLocal8Bit(argv[3]));
    QJsonArray elements;
    const auto& list = pageeditor::ui::CanvasDocumentOf(host)->page().elements;
    for (size_t i = 1; i < list.size(); ++i) {
        const CanvasElement& e = list[i];
        if (e.kind == ElementKind::Unknown)
            continue;
        const QRectF box = ElementTransform(e).mapRect(ElementBox(e));
        QJsonObject item { { QStringLiteral("index"), int(i) }, { QStringLiteral("name"), e.name },
            { QStringLiteral("box"), QJsonArray { box.left(), box.top(), box.width(), box.height() } } };
        if (e.kind == ElementKind::Shape) {
            const QColor fill = frame.pixelColor(ElementTransform(e).map(ElementBox(e).center()).toPoint());
            item.insert(QStringLiteral("fill"), QJsonArray { fill.red(), fill.green(), fill.blue() });
        }
        if (e.isText()) {
            const TextLook look = TextLookOf(e);
            const QRectF area = TextArea(e, ElementBox(e));
            int lines = 0;
            const double height = TextBlockHeight(e.attribute(QStringLiteral("content")), look, area.width(), &lines);
            QJsonObject text { { QStringLiteral("lines"), lines }, { QStringLiteral("height"), height },
                { QStringLiteral("area"), QJsonArray { area.width(), area.height() } } };
            const QString title = TextTitle(e, CanvasStyles::Builtin());
            if (!title.isEmpty()) {
                TextLook titleLook = look;
                titleLook.font = TitleFont(look);
                int titleLines = 0;
                text.insert(
                    QStringLiteral("titleHeight"), TextBlockHeight(title, titleLook, area.width(), &titleLines));
                text.insert(QStringLiteral("titleLines"), titleLines);
            }
            item.insert(QStringLiteral("text"), text);
        }
        elements.append(item);
    }
    std::printf("%s\n",
        QJsonDocument(QJsonObject { { QStringLiteral("elements"), elements } })
            .toJson(QJsonDocument::Compact)
            .constData());
    return 0;
}
