#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <variant>

namespace core {

class ClassInfo;
class TBaseObj;

enum class PropKind { Int32, UInt32, Int64, Bool, Double, String, AnsiString, Object };

// A plain property value; the alternative matches the property's kind (strings of both kinds are QString).
using PropValue = std::variant<qint32, quint32, qint64, bool, double, QString>;

// The "written unless" rule of a plain property: which value texts the writer leaves out.
struct OmitRule {
    enum class Kind { Never, Always, Texts, Blank };
    Kind kind = Kind::Never;
    QStringList texts;

    bool omits(const QString& valueText) const;
    QString describe() const;
};

// Written whatever the value.
OmitRule WrittenAlways();
// Never written (every value counts as default).
OmitRule WrittenNever();
// Left out when the value text is one of these.
OmitRule WrittenUnless(const QString& text);
OmitRule WrittenUnless(const QStringList& texts);
// Left out when the value text is empty after trimming.
OmitRule WrittenUnlessBlank();

// What a table-generated setter reports after storing a value.
enum class Notify { None, ObjectIfChanged, ObjectAlways, ListIfChanged, ListAlways };

// One declared property of a model class.
struct PropInfo {
    QString name; // declared spelling
    QString xmlName; // attribute name: "repeat" for repeatvalue, "type" for typevalue, else the name
    PropKind kind = PropKind::Int32;
    OmitRule omit;
    std::function<PropValue(const TBaseObj&)> get;
    std::function<void(TBaseObj&, const PropValue&)> set;
    // Object kind: the declared class and the owned sub-object (null when the owner has none).
    const ClassInfo* objectClass = nullptr;
    std::function<TBaseObj*(const TBaseObj&)> object;

    bool isObject() const { return kind == PropKind::Object; }
};

QString PropKindName(PropKind kind);
// ASCII-only lower case: model names are matched without regard to ASCII case, and only ASCII case.
QString AsciiLower(QStringView text);

} // namespace core
