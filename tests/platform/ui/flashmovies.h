#pragma once

#include "support/testsandbox.h"

#include <QColor>
#include <QSize>
#include <QString>

// Movies of a role for the host tests, played by the test runtime that the fixture registers for that role
// while it lives.
class FlashMovies {
public:
    static QString Role() { return QStringLiteral("testmovie"); }

    explicit FlashMovies(const testsupport::TestSandbox& sandbox);
    ~FlashMovies();

    // A movie of the test role with that stage and background colour; returns its absolute path.
    QString write(const QString& name, const QSize& stage = QSize(200, 100), const QColor& background = Qt::red);

private:
    const testsupport::TestSandbox& m_sandbox;
};
