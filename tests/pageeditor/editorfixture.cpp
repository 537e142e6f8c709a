/*
 * Builds small books for the page editor tests and plays the movie's part in them. A request
 * enters CallFunction, which updates the scene list first, then logs the call, notifies onCall and
 * finally answers, so a test can compare log, scene and page afterwards. Index 0 is the page image
 * on both sides, which is why the loops over a page's elements start at 1.
 */
#include "editorfixture.h"

#include "core/book/book.h"
#include "core/book/chapter.h"
#include "core/book/imageelems.h"
#include "core/book/page.h"
#include "core/book/textelems.h"
#include "core/flashparams.h"
#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"

namespace editortest {

std::unique_ptr<core::TBookEx> MakeBook()
{
    auto book = std::make_unique<core::TBookEx>();
    book->Setpagewidth(800);
    book->Setpageheight(600);
    // One, two and one page for the three chapters; the second inner page, for example, gets
    // files/pages/1_1.swf.
    const int pages[] = { 1, 2, 1 };
    for (int c = 0; c < 3; ++c) {
        core::Tchapter* chapter = book->AddChapter();
        // Only the middle chapter has the book's own size; both covers are 20 larger each way.
        chapter->Setpagewidth(c == 1 ? 800 : 820);
        chapter->Setpageheight(c == 1 ? 600 : 620);
        for (int p = 0; p < pages[c]; ++p) {
            core::Tpage* page = chapter->AddPage();
            auto image = std::make_unique<core::Timg>();
            image->Setposition(QStringLiteral("center middle"));
            auto src = std::make_unique<core::Tsrc>();
            src->Setnodevalue(QStringLiteral("files/pages/%1_%2.swf").arg(c).arg(p));
            image->AddSrc(std::move(src));
            page->AddElement(std::move(image));
        }
    }
    return book;
}

// Content and caption are the same text, so PageShape, which prints the caption, shows which text
// stands where.
int AddText(core::Tpage& page, const QString& content, int left, int top)
{
    auto text = std::make_unique<core::Ttxt>();
    text->Setcontent(content);
    text->Setcaption(content);
    text->Setleft(left);
    text->Settop(top);
    text->Setwidth(100);
    text->Setheight(40);
    return page.AddElement(std::move(text));
}

QString PageShape(const core::Tpage& page)
{
    QStringList items;
    for (int i = 1; i < page.Count(); ++i) {
        const core::TBaseElem* e = page.GetElement(i);
        items << QStringLiteral("%1:%2@%3,%4").arg(e->ClassName(), e->caption()).arg(e->left()).arg(e->top());
    }
    return items.join(QLatin1Char(' '));
}

namespace {
// A missing attribute counts as 0. XML that can't be parsed gives a text no number equals, so
// SceneMatches reports a mismatch instead of throwing.
QString elementLeft(const QString& xml)
{
    try {
        const auto element = core::XmlElement::parse(xml.toUtf8());
        return element->hasAttribute(QStringLiteral("left")) ? element->attribute(QStringLiteral("left")) : "0";
    } catch (const core::ModelError&) {
        return QStringLiteral("<bad>");
    }
}
} // namespace

void RecordingMovie::applyToScene(const QString& name, const QStringList& args)
{
    // value() gives an empty string past the end of the list, so a request without a second
    // argument yields -1, meaning no position.
    const int index = args.value(1).isEmpty() ? -1 : args.value(1).toInt();
    if (name == QLatin1String("as_loadxml")) {
        scene.clear();
        const auto page = core::XmlElement::parse(args.value(0).toUtf8());
        for (const core::XmlElement::Node& node : page->nodes()) {
            if (node.element)
                scene << QString::fromUtf8(node.element->toXml(false, false));
        }
    } else if (name.startsWith(QLatin1String("as_add"))) {
        // A missing, negative or too large position appends, so an add is never dropped.
        scene.insert(index < 0 || index > scene.size() ? scene.size() : index, args.value(0));
    } else if (name == QLatin1String("as_delete")) {
        const int at = args.value(0).toInt();
        if (at >= 0 && at < scene.size())
            scene.removeAt(at);
    } else if (name == QLatin1String("as_move")) {
        const int from = args.value(0).toInt();
        const int to = args.value(1).toInt();
        // Both positions must exist, as QList::move requires; the element ends up at index to.
        if (from >= 0 && to >= 0 && from < scene.size() && to < scene.size())
            scene.move(from, to);
    } else if (name == QLatin1String("as_modify") && index >= 0 && index < scene.size()) {
        scene[index] = args.value(0);
    }
}

// Changes the scene alone: nothing is logged and the page keeps its value, so after a real change
// SceneMatches is false until the page gets the same left edge.
void RecordingMovie::SetLeft(int index, int left)
{
    if (index < 0 || index >= scene.size())
        return;
    auto element = core::XmlElement::parse(scene.value(index).toUtf8());
    element->setAttribute(QStringLiteral("left"), QString::number(left));
    scene[index] = QString::fromUtf8(element->toXml(false, false));
}

bool RecordingMovie::SceneMatches(const core::Tpage& page) const
{
    if (scene.size() != page.Count())
        return false;
    for (int i = 1; i < page.Count(); ++i) {
        if (elementLeft(scene.at(i)) != QString::number(page.GetElement(i)->left()))
            return false;
    }
    return true;
}

bool RecordingMovie::CallFunction(const QString& request, QString* error)
{
    const core::TFlashParamParser parser(request);
    // This copy is shortened for the log only; applyToScene and onCall get the parser's arguments
    // with their full XML.
    QStringList args = parser.Arguments();
    for (QString& arg : args) {
        if (arg.startsWith(QLatin1Char('<')))
            arg = QStringLiteral("<xml>");
    }
    // The flag is searched for in the raw request and logged last, as in as_modify(<xml>, 1,
    // true).
    if (request.contains(QStringLiteral("<true/>")))
        args << QStringLiteral("true");
    const QString name = parser.GetFunctionName();
    applyToScene(name, parser.Arguments());
    calls << name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (onCall)
        onCall(name, parser.Arguments());
    // Checked last, so a refused call has still gone through applyToScene, stands in calls and has
    // reached onCall. error may be null.
    if (refused.contains(name)) {
        if (error)
            *error = QStringLiteral("refused");
        return false;
    }
    return true;
}

} // namespace editortest
