#pragma once

#include <QString>
#include <QStringList>

namespace core {

// Builds one external-interface request for a movie:
// <invoke name="N" returntype="xml"><arguments>...</arguments></invoke>, no XML declaration.
// Texts stay Unicode end to end; every peer is one of the program's own movies.
class TFlashParamMerger {
public:
    // An empty name builds nothing (GetXml then gives "") and is logged; every caller passes a fixed name.
    explicit TFlashParamMerger(const QString& functionName);

    void AddString(const QString& text);
    // The number as the caller formatted it.
    void AddNumber(const QString& formatted);
    void AddBoolean(bool value);
    QString GetXml() const;
    bool isValid() const { return !m_name.isEmpty(); }

private:
    QString m_name;
    QString m_arguments;
};

// Reads one request of that form. A request that is not well-formed or lacks `invoke` or `arguments` gives an
// empty name and no arguments; callers ignore names they do not handle.
class TFlashParamParser {
public:
    explicit TFlashParamParser(const QString& request);

    QString GetFunctionName() const { return m_name; }
    // The texts of the `string` and `number` values in order; an empty value counts as "" so later indexes
    // do not shift. `true`, `false`, `null` and nested values are skipped.
    const QStringList& Arguments() const { return m_arguments; }
    // Entry n, or "" when the movie sent fewer values.
    QString Argument(int n) const { return n >= 0 && n < m_arguments.size() ? m_arguments.at(n) : QString(); }

private:
    QString m_name;
    QStringList m_arguments;
};

} // namespace core
