#pragma once

#include "support/testsandbox.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

// Movies of a role for the host tests, played by the test runtime registered for that role. Each fixture
// object registers the runtime and a movie reader for the files it writes, and removes both at the end.
class FlashMovies {
public:
    static QString Role() { return QStringLiteral("testmovie"); }

    explicit FlashMovies(const testsupport::TestSandbox& sandbox);
    ~FlashMovies();

    // A movie of the test role with that stage and background colour; returns its absolute path.
    QString write(const QString& name, const QSize& stage = QSize(200, 100), const QColor& background = Qt::red);
    // Every path the host asked to read.
    const QStringList& inspected() const { return m_inspected; }

private:
    const testsupport::TestSandbox& m_sandbox;
    QStringList m_inspected;
};
