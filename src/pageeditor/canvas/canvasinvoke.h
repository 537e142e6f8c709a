#pragma once

#include <QString>
#include <vector>

namespace pageeditor::canvas {

// One external-interface request as the host sends it: its name and its typed arguments in order.
struct InvokeArgument {
    enum class Type { String, Number, True, False, Null };
    Type type = Type::Null;
    QString text;
};

struct Invoke {
    QString name;
    std::vector<InvokeArgument> arguments;
};

// False with the reason when the text is not one well-formed `invoke` element.
bool ReadInvoke(const QString& request, Invoke& invoke, QString* error);

// A notification with string and number values only, numbers in the C locale.
class Notification {
public:
    explicit Notification(const QString& name);
    Notification& number(double value);
    Notification& text(const QString& value);
    QString xml() const;

private:
    QString m_name;
    QString m_arguments;
};

} // namespace pageeditor::canvas
