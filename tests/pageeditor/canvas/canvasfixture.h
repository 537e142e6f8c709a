#pragma once

#include "support/testsandbox.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <ostream>

// Readable failures for texts and lists of them.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{ " << ('"' + list.join(QStringLiteral("\", \"")) + '"').toStdString() << " }";
}

namespace platform::ui {
class TShockwaveFlashEx;
}

// The real canvas in a Flash host of exactly the stage's size (one widget pixel = one page pixel), with its
// notifications recorded as "name arg1 arg2 ..." lines.
class CanvasFixture {
public:
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 800;

    CanvasFixture();
    ~CanvasFixture();

    platform::ui::TShockwaveFlashEx& host() { return *m_host; }
    const testsupport::TestSandbox& sandbox() const { return m_sandbox; }

    // Loads the page XML and delivers the completion notification; clears the record.
    void load(const QString& pageXml);
    // Sends a request built from the name and arguments: "s:text" is a string, "n:12" a number, "true".
    bool call(const QString& name, const QStringList& arguments = {}, QString* error = nullptr);
    // The page as the canvas holds it: element names in order, then "|sel=N".
    QString scene() const;
    QStringList takeNotes();

    // A small picture file in the sandbox, filled with one colour.
    QString writePicture(const QString& name, const QSize& size, unsigned rgb) const;

private:
    testsupport::TestSandbox m_sandbox;
    std::unique_ptr<platform::ui::TShockwaveFlashEx> m_host;
    QStringList m_notes;
};

// A page of the fixture's size: the picture, then the given element XML texts.
QString PageXml(
    const QString& picturePath, const QStringList& elements, const QString& bgcolor = QStringLiteral("4294967295"));
