#pragma once

#include <QString>

#include <stdexcept>

namespace core {

// A model file or value that cannot be read or written: parse errors, bad values, unwritable files.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    QString message() const { return m_message; }

private:
    QString m_message;
};

// An index, count or capacity outside a list's bounds; the text names the offending value.
class ListError : public ModelError {
public:
    using ModelError::ModelError;
};

} // namespace core
