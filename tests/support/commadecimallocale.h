#pragma once

#include <QLocale>

#include <clocale>

namespace testsupport {

// Sets a comma-decimal locale for the test's life, in Qt and in C.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CommaDecimalLocale()
    {
        QLocale::setDefault(m_previous);
        std::setlocale(LC_NUMERIC, "C");
    }

private:
    QLocale m_previous;
};

} // namespace testsupport
