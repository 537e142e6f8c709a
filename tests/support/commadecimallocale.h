#pragma once

#include <QLocale>

#include <clocale>
#include <string>

namespace testsupport {

// Sets a comma-decimal locale for the test's life, in Qt and in C; both are put back afterwards.
class CommaDecimalLocale {
public:
    CommaDecimalLocale()
        : m_previous(QLocale())
        , m_previousNumeric(std::setlocale(LC_NUMERIC, nullptr))
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    }
    ~CommaDecimalLocale()
    {
        QLocale::setDefault(m_previous);
        std::setlocale(LC_NUMERIC, m_previousNumeric.c_str());
    }

private:
    QLocale m_previous;
    std::string m_previousNumeric;
};

} // namespace testsupport
