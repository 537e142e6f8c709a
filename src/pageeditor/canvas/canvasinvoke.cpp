/*
 * Translates between the host's XML messages and typed values, in both directions. ReadInvoke
 * checks the root element of an incoming request and flattens the children of its arguments
 * elements into one list. Outgoing messages are built by chaining number() and text() on a
 * Notification, each appending finished XML, and xml() wraps what has gathered so far, so call
 * order is argument order.
 */
#include "pageeditor/canvas/canvasinvoke.h"

#include "core/model/modelerror.h"
#include "core/model/xmlelement.h"

namespace pageeditor::canvas {

bool ReadInvoke(const QString& request, Invoke& invoke, QString* error)
{
    std::unique_ptr<core::XmlElement> root;
    try {
        root = core::XmlElement::parse(request.toUtf8());
    } catch (const core::ModelError& e) {
        *error = QStringLiteral("The request is not well-formed: %1").arg(e.message());
        return false;
    }
    if (root->name() != QLatin1String("invoke") || root->attribute(QStringLiteral("name")).isEmpty()) {
        *error = QStringLiteral("The request is not an invoke element with a name.");
        return false;
    }
    // Cleared only after the checks, so a rejected request leaves the caller's value as it was.
    invoke = {};
    invoke.name = root->attribute(QStringLiteral("name"));
    for (const auto& node : root->nodes()) {
        if (!node.element || node.element->name() != QLatin1String("arguments"))
            continue;
        for (const auto& arg : node.element->nodes()) {
            if (!arg.element)
                continue;
            const QString kind = arg.element->name();
            InvokeArgument a;
            a.text = arg.element->text();
            // An unlisted element name still takes its place as Null, so later arguments keep
            // their positions.
            a.type = kind == QLatin1String("string") ? InvokeArgument::Type::String
                : kind == QLatin1String("number")    ? InvokeArgument::Type::Number
                : kind == QLatin1String("true")      ? InvokeArgument::Type::True
                : kind == QLatin1String("false")     ? InvokeArgument::Type::False
                                                     : InvokeArgument::Type::Null;
            invoke.arguments.push_back(a);
        }
    }
    return true;
}

Notification::Notification(const QString& name)
    : m_name(name)
{
}

Notification& Notification::number(double value)
{
    // Twelve significant digits hide binary rounding: 0.1 + 0.2 goes out as 0.3.
    m_arguments += QStringLiteral("<number>%1</number>").arg(QString::number(value, 'g', 12));
    return *this;
}

Notification& Notification::text(const QString& value)
{
    // Escaping keeps an angle bracket or ampersand in the value from being read as markup.
    m_arguments += QStringLiteral("<string>%1</string>").arg(value.toHtmlEscaped());
    return *this;
}

QString Notification::xml() const
{
    return QStringLiteral("<invoke name=\"%1\" returntype=\"xml\"><arguments>%2</arguments></invoke>")
        .arg(m_name, m_arguments);
}

} // namespace pageeditor::canvas
