#pragma once

#include <QString>

#include <stdexcept>

namespace projectfile {

// Why a save or an open did not complete: a failure (the text says what) or the user's stop.
// `key` names the language text the user sees; the detail goes to the log.
class PackageError : public std::runtime_error {
public:
    explicit PackageError(const QString& detail, const char* key = "LANG_SAVE_FAILED")
        : std::runtime_error(detail.toStdString())
        , m_key(QLatin1String(key))
    {
    }
    QString key() const { return m_key; }

private:
    QString m_key;
};
class PackageCancelled : public std::exception { };

} // namespace projectfile
