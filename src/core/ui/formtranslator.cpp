/*
 * Carries captions and hints between widget trees and the XML elements of a language file.
 * Translating starts from the element named after the form's class and walks elements and widgets
 * down together; saving walks the widgets and builds such elements. A widget made late is placed
 * by climbing to its form first and then following the same names down. The centre splitter's
 * panes are the special case, since they go by position and not by object name.
 */
#include "core/ui/formtranslator.h"

#include "core/orllog.h"
#include "core/ui/widgettexts.h"
#include "core/uilanguage.h"

#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QSplitter>
#include <QWidget>

namespace core::ui {

namespace {

const QString kCaption = QStringLiteral("Caption");
const QString kHint = QStringLiteral("Hint");
const QString kUpperPane = QStringLiteral("UpperPane");
const QString kLowerPane = QStringLiteral("LowerPane");

// Recurses through the widgets, not the elements, so an element that matches no widget is never
// visited. A missing attribute leaves the widget's text alone, while an attribute that is present
// but empty is still applied.
void applyElement(const QDomElement& element, QWidget* widget)
{
    if (element.hasAttribute(kCaption) && HasCaption(widget))
        SetCaption(widget, element.attribute(kCaption));
    if (element.hasAttribute(kHint))
        SetHint(widget, element.attribute(kHint));

    auto* splitter = qobject_cast<QSplitter*>(widget);
    // Only the splitter of this name has its panes matched by place. The return keeps those panes
    // from being looked up by object name as well; other splitters go on to the loop below.
    if (splitter && splitter->objectName() == QLatin1String("SplitterCenter")) {
        const QString paneNames[] = { kUpperPane, kLowerPane };
        for (int i = 0; i < 2 && i < splitter->count(); ++i) {
            const QDomElement paneElement = element.firstChildElement(paneNames[i]);
            if (!paneElement.isNull())
                applyElement(paneElement, splitter->widget(i));
        }
        return;
    }
    for (QWidget* child : NamedChildren(widget)) {
        const QDomElement childElement = element.firstChildElement(child->objectName());
        if (!childElement.isNull())
            applyElement(childElement, child);
    }
}

// The first two widgets of the centre splitter are named in the file by their place, not their names.
bool isCentrePane(QWidget* widget)
{
    const auto* splitter = qobject_cast<const QSplitter*>(widget->parentWidget());
    if (!splitter || splitter->objectName() != QLatin1String("SplitterCenter"))
        return false;
    // indexOf gives -1 for a child that is not a pane, such as a splitter handle, hence the lower
    // bound.
    const int index = splitter->indexOf(widget);
    return index >= 0 && index < 2;
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// The children a writer visits: a splitter's panes in pane order, else the named children.
QList<QWidget*> writtenChildren(const QWidget* widget)
{
    if (auto* splitter = qobject_cast<const QSplitter*>(widget)) {
        QList<QWidget*> panes;
        for (int i = 0; i < splitter->count(); ++i)
            panes.append(splitter->widget(i));
        return panes;
    }
    return NamedChildren(widget);
}

// Writes the texts of parent's children below parentElement and recurses. An element is made only
// when it has a text to hold or children to lead to: a panel without texts that holds a captioned
// button still gets its element, with the button's inside it, while a plain leaf without texts
// gets none.
void writeChildren(QDomDocument& document, QDomElement& parentElement, const QWidget* parent)
{
    auto* splitter = qobject_cast<const QSplitter*>(parent);
    for (QWidget* child : writtenChildren(parent)) {
        QString name = child->objectName();
        if (splitter && !HasCaption(child))
            name = splitter->indexOf(child) == 0 ? kUpperPane : kLowerPane;
        // Names starting with "qt_" belong to widgets that Qt makes itself, such as a scroll
        // area's viewport. Skipping one skips everything beneath it too.
        if (isBlank(name) || name.startsWith(QLatin1String("qt_")))
            continue;
        const QString caption = HasCaption(child) ? CaptionOf(child) : QString();
        const QString hint = HintOf(child);
        QDomElement element;
        if (!isBlank(caption) || !isBlank(hint)) {
            element = document.createElement(name);
            if (!isBlank(caption))
                element.setAttribute(kCaption, caption);
            if (!isBlank(hint))
                element.setAttribute(kHint, hint);
            parentElement.appendChild(element);
        }
        if (qobject_cast<QSplitter*>(child) || !writtenChildren(child).isEmpty()) {
            // The element is still null when the child had no text of its own, but its children
            // need a parent to be written into.
            if (element.isNull())
                element = parentElement.appendChild(document.createElement(name)).toElement();
            writeChildren(document, element, child);
        }
    }
}

// Returns a handle to the node inside the document, so what the caller appends to it becomes part
// of the document.
QDomElement ensureSection(QDomDocument& document, QDomElement& language, const QString& name)
{
    QDomElement section = language.firstChildElement(name);
    if (section.isNull())
        section = language.appendChild(document.createElement(name)).toElement();
    return section;
}

// Fills document from the file or, when there is none, with an empty English skeleton that exists
// only in memory. A false result makes the caller stop before it opens the file for writing.
bool readOrCreate(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.exists()) {
        document.appendChild(document.createProcessingInstruction(
            QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
        QDomElement language = document.createElement(QStringLiteral("Language"));
        language.setAttribute(QStringLiteral("Id"), QStringLiteral("English"));
        document.appendChild(language);
        return true;
    }
    QString message;
    // The parse runs only after a successful open, so message stays empty in the log line when
    // opening was what failed.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll(), &message)) {
        WriteLog(QStringLiteral("[UILanguage]: cannot read ") + path + u' ' + message);
        return false;
    }
    if (document.documentElement().tagName() != QLatin1String("Language")) {
        WriteLog(QStringLiteral("[UILanguage]: not a language file: ") + path);
        return false;
    }
    return true;
}

// The file is written as UTF-8 whatever its declaration said. Processing instructions inside elements go:
// nothing reads them, and the indenting writer puts a line break after each, which lands in a text. Those
// beside the root go only when they would not read back, which would make the file unreadable.
void prepareForWriting(QDomDocument& document)
{
    // The declaration has to agree with the UTF-8 bytes written later; an old one naming another
    // encoding would make readers decode the texts wrongly.
    const QDomNode first = document.firstChild();
    if (first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml"))
        document.replaceChild(document.createProcessingInstruction(
                                  QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
            first);
    DropUnreadableInstructions(document);
    // Nodes are gathered first and removed afterwards. Removing one during the walk would cut its
    // link to the next sibling and end the loop early. The pending list stands in for recursion.
    QList<QDomNode> dropped;
    QList<QDomNode> pending { document.documentElement() };
    while (!pending.isEmpty()) {
        for (QDomNode n = pending.takeLast().firstChild(); !n.isNull(); n = n.nextSibling()) {
            if (n.isProcessingInstruction())
                dropped << n;
            else if (n.isElement())
                pending << n;
        }
    }
    for (QDomNode& n : dropped)
        n.parentNode().removeChild(n);
}

} // namespace

void TranslateForm(const TUILanguage& language, QWidget* form)
{
    // A form without an element keeps the texts it was built with.
    const QDomElement element = language.FormElement(FormClassName(form));
    if (!element.isNull())
        applyElement(element, form);
}

void TranslateForm(QWidget* form)
{
    if (GlobalUILanguage)
        TranslateForm(*GlobalUILanguage, form);
}

void TranslateLateWidget(const TUILanguage& language, QWidget* widget)
{
    QWidget* form = widget->window();
    // A top-level widget is its own window, so it is translated as a whole form.
    if (form == widget) {
        TranslateForm(language, widget);
        return;
    }
    // The named widgets between the form and this one, as applyElement walks them.
    QList<QWidget*> chain;
    // Climbing and prepending leaves the chain ordered from the outermost widget to the innermost.
    // Transparent widgets are left out because they have no level of their own in the file; a
    // centre pane stays in even then, since the file names it by its place.
    for (QWidget* w = widget; w && w != form; w = w->parentWidget()) {
        if (!IsTransparent(w) || isCentrePane(w))
            chain.prepend(w);
    }
    QDomElement element = language.FormElement(FormClassName(form));
    for (QWidget* w : std::as_const(chain)) {
        if (element.isNull())
            return;
        if (isCentrePane(w)) {
            // The cast is sound because isCentrePane has just found the parent to be a QSplitter.
            const auto* splitter = static_cast<QSplitter*>(w->parentWidget());
            element = element.firstChildElement(splitter->indexOf(w) == 0 ? kUpperPane : kLowerPane);
        } else {
            element = element.firstChildElement(w->objectName());
        }
    }
    if (element.isNull())
        return;
    // True when the widget itself was left out of the chain, so element belongs to its nearest
    // listed ancestor or to the form. For an unnamed panel inside "pnlA" the chain is just pnlA,
    // and the panel's children are looked up directly under pnlA's element.
    if (chain.isEmpty() || chain.last() != widget) {
        // An unnamed widget takes no caption of its own; its named children are found under the element.
        for (QWidget* child : NamedChildren(widget)) {
            const QDomElement childElement = element.firstChildElement(child->objectName());
            if (!childElement.isNull())
                applyElement(childElement, child);
        }
        return;
    }
    applyElement(element, widget);
}

void TranslateLateWidget(QWidget* widget)
{
    if (GlobalUILanguage)
        TranslateLateWidget(*GlobalUILanguage, widget);
}

bool SaveFormCaptionsToLanguageFile(const QString& languageFilePath, QWidget* form)
{
    QDomDocument document;
    if (!readOrCreate(languageFilePath, document))
        return false;
    QDomElement language = document.documentElement();
    // Sections added here reach the disk only when the form is new: the early return below drops
    // the document unsaved.
    ensureSection(document, language, QStringLiteral("Constants"));
    ensureSection(document, language, QStringLiteral("Images"));
    QDomElement forms = ensureSection(document, language, QStringLiteral("Forms"));
    const QString className = FormClassName(form);
    if (!forms.firstChildElement(className).isNull())
        return true;

    QDomElement formElement = forms.appendChild(document.createElement(className)).toElement();
    writeChildren(document, formElement, form);
    prepareForWriting(document);

    QSaveFile file(languageFilePath);
    // The steps stop at the first failure. Without a successful commit, QSaveFile leaves the
    // existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toByteArray(2)) < 0 || !file.commit()) {
        WriteLog(QStringLiteral("[UILanguage]: cannot write ") + languageFilePath + u' ' + file.errorString());
        return false;
    }
    return true;
}

} // namespace core::ui
