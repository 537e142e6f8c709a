#pragma once

#include <QString>

#include <stdexcept>

namespace publish {

// Why a publication failed. `key` names the language text the user sees, `subject` (often a file) is shown
// after it, and the detail goes to the log.
class PublishError : public std::runtime_error {
public:
    explicit PublishError(const QString& detail, const char* key = "LANG_PUBLISH_FAILED", const QString& subject = {})
        : std::runtime_error(detail.toStdString())
        , m_key(QLatin1String(key))
        , m_subject(subject)
    {
    }
    QString key() const { return m_key; }
    QString subject() const { return m_subject; }

private:
    QString m_key;
    QString m_subject;
};

// The user stopped the publication.
class PublishCancelled : public std::exception { };

} // namespace publish
