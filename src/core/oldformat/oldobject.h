#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace core {

class XmlElement;
class XmlOutput;
class OldObject;

// The kinds of the older generation's properties; Card is 32-bit unsigned, Int64 is never read from a child
// element (the old readers skipped it there).
enum class OldKind { Int, Card, Int64, Double, Bool, Str, Object, List };

using OldFactory = std::function<std::unique_ptr<OldObject>(const QString& childName)>;

struct OldProp {
    const char* name;
    OldKind kind;
    QVariant initial; // Object/List: unused
    OldFactory make = {}; // Object: the part; List: an item for a child of that name
};

// One object of an old project's settings or book, described by a property table. The two documents store
// their properties differently (settings: every one a child element; book: simple ones as attributes), so
// the writer is told which. Not part of the class registry: old element names such as "page" belong to the
// current model there.
class OldObject {
public:
    OldObject(const QString& className, const std::vector<OldProp>& table);
    virtual ~OldObject();

    QString ClassName() const { return m_className; }
    bool Is(const char* className) const { return m_className == QLatin1String(className); }
    // The element an item of a book list is written as.
    virtual QString ElementName() const;

    bool Has(const QString& name) const { return indexOf(name) >= 0; }
    QVariant Value(const QString& name) const;
    QString Str(const QString& name) const { return Value(name).toString(); }
    qint64 Int(const QString& name) const { return Value(name).toLongLong(); }
    double Num(const QString& name) const { return Value(name).toDouble(); }
    bool Bool(const QString& name) const { return Value(name).toBool(); }
    void Set(const QString& name, const QVariant& value);
    OldObject* Part(const QString& name) const;
    std::vector<std::unique_ptr<OldObject>>* List(const QString& name) const;

    // The most list items one document may hold: a small file of empty elements must not take all memory.
    static constexpr int MaxItems = 100000;

    // Attributes and children; an attribute that does not fit its property raises ModelError after logging,
    // and so do more than MaxItems list items.
    void ReadFrom(const XmlElement& element);
    // Into the element open in the output.
    void WriteAsChildren(XmlOutput& out) const;
    void WriteAsAttributes(XmlOutput& out) const;

protected:
    // Book attributes left out when they hold their usual value.
    virtual bool Omitted(const QString& name, const QString& text) const;

private:
    int indexOf(const QString& name) const;
    void readFrom(const XmlElement& element, int& budget);
    void readChild(int index, const XmlElement& child, int& budget);

    QString m_className;
    const std::vector<OldProp>& m_table;
    std::vector<QVariant> m_values;
    std::vector<std::unique_ptr<OldObject>> m_parts; // by property index, null for simple ones
    std::vector<std::unique_ptr<std::vector<std::unique_ptr<OldObject>>>> m_lists;
};

// Numbers as the old files hold them: "." or "," as the decimal separator, whatever the running locale.
bool ParseOldDouble(const QString& text, double& value);
QString OldDoubleText(double value);

// Parses an old XML block honouring its declared encoding; ModelError when it is no XML.
std::unique_ptr<XmlElement> ParseOldXml(const QByteArray& data);
// Writes through a temporary file; ModelError when it cannot.
// The document of one root element, written by the object's writer and saved whole or not at all.
void SaveOldXml(const QString& path, const QString& rootName, const std::function<void(XmlOutput&)>& write);

} // namespace core
