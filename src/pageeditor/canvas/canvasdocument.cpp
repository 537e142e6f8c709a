/*
 * Keeps a page's element list, its selection and its insertion point in step with requests from
 * the host and gestures from the user. handle() parses a request and hands it to one handler by
 * name; the handler runs chained checks that stop at the first failure and fill the Result. Once
 * the checks pass it changes the page and fires the callbacks. Index 0 belongs to the page picture
 * and real elements start at 1, so code that shifts the list must shift m_selected with it. The
 * user* methods go the other way: they update the state first and then send a notification.
 */
#include "pageeditor/canvas/canvasdocument.h"

#include "core/orllog.h"

#include <cmath>
#include <limits>

namespace pageeditor::canvas {

namespace {

using Type = InvokeArgument::Type;
using Result = CanvasDocument::Result;

// Puts the request's name before the reason, as in "as_delete: index 0 is outside 1..3."
Result fail(const Invoke& invoke, const QString& reason)
{
    return { false, invoke.name + QStringLiteral(": ") + reason };
}

// The argument count must lie within [least, most].
bool countIn(const Invoke& invoke, int least, int most, Result& result)
{
    const int n = int(invoke.arguments.size());
    if (n >= least && n <= most)
        return true;
    // A range is worded only when the bounds differ: as_modify with one argument gives "takes 2 to
    // 3 arguments, not 1."
    result = fail(invoke,
        least == most ? QStringLiteral("takes %1 argument(s), not %2.").arg(least).arg(n)
                      : QStringLiteral("takes %1 to %2 arguments, not %3.").arg(least).arg(most).arg(n));
    return false;
}

// Does not check `at` against the argument list, so callers run countIn first in the same ||
// chain. On failure `value` keeps what it had.
bool integerAt(const Invoke& invoke, int at, int& value, Result& result)
{
    const InvokeArgument& a = invoke.arguments[size_t(at)];
    bool ok = false;
    const double v = a.text.trimmed().toDouble(&ok);
    // Parsing as a double lets "3.0" pass as 3 while 3.5 fails. The range test must come before
    // the cast below, because converting a double that does not fit an int is undefined.
    if (a.type != Type::Number || !ok || !std::isfinite(v) || v != std::floor(v)
        || std::abs(v) > std::numeric_limits<int>::max()) {
        result = fail(invoke, QStringLiteral("argument %1 (\"%2\") is not a whole number.").arg(at + 1).arg(a.text));
        return false;
    }
    value = int(v);
    return true;
}

// Like integerAt, relies on an earlier countIn. The text is passed on untrimmed, and an empty
// string is accepted.
bool stringAt(const Invoke& invoke, int at, QString& value, Result& result)
{
    const InvokeArgument& a = invoke.arguments[size_t(at)];
    if (a.type != Type::String) {
        result = fail(invoke, QStringLiteral("argument %1 is not a string.").arg(at + 1));
        return false;
    }
    value = a.text;
    return true;
}

// Both ends are inclusive. On a page holding just its picture, as_delete asks for 1..0, a range
// that refuses every index.
bool indexIn(const Invoke& invoke, int index, int least, int most, Result& result)
{
    if (index >= least && index <= most)
        return true;
    result = fail(invoke, QStringLiteral("index %1 is outside %2..%3.").arg(index).arg(least).arg(most));
    return false;
}

} // namespace

QStringList ResourcePaths(const CanvasElement& e)
{
    // Sources come first, then the non-empty attributes in the order of the keys; a path named
    // twice is listed twice.
    QStringList paths = e.sources;
    for (const char* key : { "src", "srcorg", "xml", "gui", "mask", "preview" }) {
        const QString value = e.attribute(QString::fromLatin1(key));
        if (!value.isEmpty())
            paths << value;
    }
    return paths;
}

CanvasDocument::CanvasDocument(const QSize& stage, Callbacks callbacks)
    : m_stage(stage)
    , m_callbacks(std::move(callbacks))
{
}

void CanvasDocument::send(const Notification& notification)
{
    if (m_callbacks.notify)
        m_callbacks.notify(notification.xml());
}

// Call it after the list has its new content. The reset comes before the redraw, so a gesture
// still holding an old index ends before anything is drawn from the new list.
void CanvasDocument::changedList()
{
    if (m_callbacks.reset)
        m_callbacks.reset();
    if (m_callbacks.changed)
        m_callbacks.changed();
}

// The list and its indexes stay as they are, so a redraw is enough and no reset is sent.
void CanvasDocument::setBackground(qint64 argb)
{
    m_page.background = PageBackground(argb);
    if (m_callbacks.changed)
        m_callbacks.changed();
}

Result CanvasDocument::handle(const QString& request)
{
    Invoke invoke;
    QString error;
    if (!ReadInvoke(request, invoke, &error))
        return { false, error };
    const QString& name = invoke.name;
    // Add requests carry the element's name in their own name, so they are recognised before the
    // fixed names are compared.
    const QString addName = ElementNameOfAddRequest(name);
    if (!addName.isEmpty())
        return add(invoke, addName);
    if (name == QLatin1String("as_loadxml"))
        return load(invoke);
    if (name == QLatin1String("as_delete"))
        return remove(invoke);
    if (name == QLatin1String("as_modify"))
        return modify(invoke);
    if (name == QLatin1String("as_mousedown"))
        return mouseDown(invoke);
    if (name == QLatin1String("as_move"))
        return move(invoke);
    if (name == QLatin1String("as_select"))
        return select(invoke);
    if (name == QLatin1String("as_starteffect"))
        return startEffect(invoke);
    if (name == QLatin1String("as_unselect")) {
        Result result;
        if (!countIn(invoke, 0, 0, result))
            return result;
        // Unlike a selection through userSelect, this sends no de_select back to the host.
        m_selected = -1;
        if (m_callbacks.changed)
            m_callbacks.changed();
        return {};
    }
    return fail(invoke, QStringLiteral("the page editor has no such request."));
}

// Once the arguments pass, the completion is scheduled before the page is parsed, so a page that
// cannot be read still reports it. A request with bad arguments returns earlier and schedules
// nothing.
Result CanvasDocument::load(const Invoke& invoke)
{
    Result result;
    QString xml;
    if (!countIn(invoke, 1, 1, result) || !stringAt(invoke, 0, xml, result))
        return result;
    // The host waits for the completion whatever the page held, or its window would stay disabled.
    if (m_callbacks.defer)
        m_callbacks.defer([notify = m_callbacks.notify] {
            // Works on its own copy of the callback and not on the document, so it can still run
            // if the document is gone by then.
            if (notify)
                notify(Notification(QStringLiteral("de_xmlcomplete")).xml());
        });
    // The old selection and insertion point belong to the page being replaced, and they are
    // dropped even if the new page fails to read.
    m_selected = -1;
    m_armedAt.reset();
    QString error;
    CanvasPage page;
    if (!ReadPage(xml, page, &error)) {
        core::WriteLog(QStringLiteral("Page editor: the page could not be read: %1").arg(error));
        // A failed load leaves an empty page with count() 0, not the previous one; the next add
        // then starts from the placeholder.
        m_page = {};
        changedList();
        return fail(invoke, QStringLiteral("the page could not be read: ") + error);
    }
    m_page = std::move(page);
    changedList();
    return {};
}

Result CanvasDocument::add(const Invoke& invoke, const QString& elementName)
{
    Result result;
    QString xml;
    if (!countIn(invoke, 1, 2, result) || !stringAt(invoke, 0, xml, result))
        return result;
    // Without a second argument the element goes on top. With 3 entries the index is 3, the end of
    // the list; on an empty page it is 1, because the placeholder pushed below takes 0.
    int index = std::max(1, count());
    if (invoke.arguments.size() == 2
        && (!integerAt(invoke, 1, index, result) || !indexIn(invoke, index, 1, std::max(1, count()), result)))
        return result;
    CanvasElement element;
    QString error;
    if (!ReadElementXml(xml, element, &error))
        return fail(invoke, QStringLiteral("the element could not be read: ") + error);
    // An "img" request may also bring a "gif" element; any other mismatch is refused before the
    // list is touched.
    if (element.name != elementName && !(elementName == QLatin1String("img") && element.name == QLatin1String("gif")))
        return fail(invoke, QStringLiteral("the element is \"%1\", not \"%2\".").arg(element.name, elementName));
    // A page without its picture still keeps index 0 for it, so that the host's indexes hold.
    if (m_page.elements.empty())
        m_page.elements.push_back(CanvasElement {});
    m_page.elements.insert(m_page.elements.begin() + index, std::move(element));
    // The selection follows its element: with 2 selected, an insert at 2 makes it 3. No selection
    // is -1, which is below every valid index, so it stays.
    if (m_selected >= index)
        ++m_selected;
    changedList();
    return {};
}

// The range starts at 1, so the page picture cannot be deleted.
Result CanvasDocument::remove(const Invoke& invoke)
{
    Result result;
    int index = 0;
    if (!countIn(invoke, 1, 1, result) || !integerAt(invoke, 0, index, result)
        || !indexIn(invoke, index, 1, count() - 1, result))
        return result;
    m_page.elements.erase(m_page.elements.begin() + index);
    // Deleting the selected element clears the selection without a notification. With 4 selected,
    // deleting 2 makes it 3.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    changedList();
    return {};
}

// Replaces the whole element in place, so no index moves and the selection stays valid.
Result CanvasDocument::modify(const Invoke& invoke)
{
    Result result;
    QString xml;
    int index = 0;
    if (!countIn(invoke, 2, 3, result) || !stringAt(invoke, 0, xml, result) || !integerAt(invoke, 1, index, result)
        || !indexIn(invoke, index, 0, count() - 1, result))
        return result;
    const bool reload = invoke.arguments.size() == 3 && invoke.arguments[2].type == Type::True;
    // The optional third argument has to be a real true or false; anything else is refused rather
    // than taken as false.
    if (invoke.arguments.size() == 3 && !reload && invoke.arguments[2].type != Type::False)
        return fail(invoke, QStringLiteral("argument 3 is not true or false."));
    CanvasElement element;
    QString error;
    if (!ReadElementXml(xml, element, &error))
        return fail(invoke, QStringLiteral("the element could not be read: ") + error);
    if (index == 0 && element.kind != ElementKind::Picture)
        return fail(invoke, QStringLiteral("element 0 is the page picture, not \"%1\".").arg(element.name));
    if (element.kind == ElementKind::Unknown)
        return fail(invoke, QStringLiteral("\"%1\" is no element the page editor knows.").arg(element.name));
    // Must run before the element is moved into place: it needs the old element's paths as well as
    // the new one's. It also comes before the redraw, which may need the files read again.
    if (reload && m_callbacks.reload)
        m_callbacks.reload(ResourcePaths(m_page.elements[size_t(index)]) + ResourcePaths(element));
    m_page.elements[size_t(index)] = std::move(element);
    changedList();
    return {};
}

Result CanvasDocument::mouseDown(const Invoke& invoke)
{
    Result result;
    int x = 0;
    int y = 0;
    if (!countIn(invoke, 2, 2, result) || !integerAt(invoke, 0, x, result) || !integerAt(invoke, 1, y, result))
        return result;
    // Out-of-range presses are pulled to the edge: on a stage 800 wide, x = 900 becomes 800 and -5
    // becomes 0. The far edge itself is allowed. The point stays armed until a load, a disarm or a
    // rubber band clears it.
    m_armedAt = QPointF(std::clamp(x, 0, m_stage.width()), std::clamp(y, 0, m_stage.height()));
    return {};
}

// `to` is the element's final index, counted after it has been taken out. With [P, A, B, C],
// moving 1 to 3 gives [P, B, C, A].
Result CanvasDocument::move(const Invoke& invoke)
{
    Result result;
    int from = 0;
    int to = 0;
    if (!countIn(invoke, 2, 2, result) || !integerAt(invoke, 0, from, result) || !integerAt(invoke, 1, to, result)
        || !indexIn(invoke, from, 1, count() - 1, result) || !indexIn(invoke, to, 1, count() - 1, result))
        return result;
    CanvasElement moved = std::move(m_page.elements[size_t(from)]);
    m_page.elements.erase(m_page.elements.begin() + from);
    m_page.elements.insert(m_page.elements.begin() + to, std::move(moved));
    // Elements between the two places slide by one towards the gap. In a move from 1 to 3 a
    // selected 2 becomes 1; in a move from 3 to 1 a selected 1 becomes 2.
    if (m_selected == from)
        m_selected = to;
    else if (m_selected > from && m_selected <= to)
        --m_selected;
    else if (m_selected < from && m_selected >= to)
        ++m_selected;
    changedList();
    return {};
}

Result CanvasDocument::select(const Invoke& invoke)
{
    Result result;
    int index = 0;
    // The upper bound never drops below 0, so selecting 0, which clears the selection, works even
    // on an empty page.
    if (!countIn(invoke, 1, 1, result) || !integerAt(invoke, 0, index, result)
        || !indexIn(invoke, index, 0, std::max(0, count() - 1), result))
        return result;
    if (index > 0 && m_page.elements[size_t(index)].kind == ElementKind::Unknown)
        return fail(invoke, QStringLiteral("element %1 is of a kind the page editor does not show.").arg(index));
    // Takes the same path as a user's click, so the host receives a de_select for its own request
    // too.
    userSelect(index);
    return {};
}

Result CanvasDocument::startEffect(const Invoke& invoke)
{
    Result result;
    int index = 0;
    if (!countIn(invoke, 1, 1, result) || !integerAt(invoke, 0, index, result)
        || !indexIn(invoke, index, 1, count() - 1, result))
        return result;
    // The editor shows elements at rest; the effect plays in the published book.
    return {};
}

void CanvasDocument::userSelect(int index)
{
    // Index 0 and indexes past the end both mean no selection: they are stored as -1 but reported
    // to the host as 0.
    m_selected = index > 0 && index < count() ? index : -1;
    send(Notification(QStringLiteral("de_select")).number(m_selected > 0 ? m_selected : 0));
    if (m_callbacks.changed)
        m_callbacks.changed();
}

// Takes only the box and rotation from `geometry`. Everything else, including the scale sent
// below, comes from the stored element. An index outside the elements is ignored without a
// notification.
void CanvasDocument::userChange(int index, const CanvasElement& geometry, bool finished)
{
    if (index < 1 || index >= count())
        return;
    CanvasElement& e = m_page.elements[size_t(index)];
    e.left = geometry.left;
    e.top = geometry.top;
    e.width = geometry.width;
    e.height = geometry.height;
    e.rotation = geometry.rotation;
    Notification n(finished ? QStringLiteral("de_resized") : QStringLiteral("de_modify"));
    n.number(index).number(e.left).number(e.top).number(e.width).number(e.height).number(e.rotation).number(0);
    n.number(e.scaleX).number(e.scaleY);
    send(n);
    if (m_callbacks.changed)
        m_callbacks.changed();
}

void CanvasDocument::userDoubleClick(int index)
{
    if (index >= 1 && index < count())
        send(Notification(QStringLiteral("de_dclick")).number(index));
}

// The new text is stored before the host is told, so a host that reads the page during the
// notification sees it.
void CanvasDocument::userTextEdited(int index, const QString& text)
{
    if (index < 1 || index >= count())
        return;
    m_page.elements[size_t(index)].attributes.insert(QStringLiteral("content"), text);
    send(Notification(QStringLiteral("de_txtmodify")).number(index).text(text));
    if (m_callbacks.changed)
        m_callbacks.changed();
}

void CanvasDocument::userRubberBand(const QRect& rect)
{
    // Disarmed before sending, so that a point armed again during the notification is not wiped.
    // No element is created here; only the rectangle is reported.
    m_armedAt.reset();
    send(Notification(QStringLiteral("de_mouseup"))
             .number(rect.left())
             .number(rect.top())
             .number(rect.width())
             .number(rect.height()));
}

} // namespace pageeditor::canvas
