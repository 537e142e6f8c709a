#pragma once

#include <QString>

#include <stdexcept>

namespace projectfile {

// Why a save or an open did not complete: a failure (the text says what) or the user's stop.
// `key` names the language text the user sees, `reason` (when known) the cause in the user's words, shown
// after it; the detail goes to the log.
class PackageError : public std::runtime_error {
public:
    explicit PackageError(const QString& detail, const char* key = "LANG_SAVE_FAILED", const QString& reason = {})
        : std::runtime_error(detail.toStdString())
        , m_key(QLatin1String(key))
        , m_reason(reason)
    {
    }
    QString key() const { return m_key; }
    QString reason() const { return m_reason; }

private:
    QString m_key;
    QString m_reason;
};
class PackageCancelled : public std::exception { };

} // namespace projectfile
