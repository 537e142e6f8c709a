#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testsupport {

// A private folder tree for one test: user data, temp and runtime roots point into it, the program folder
// is the build's, and the foundation is initialised on it. Nothing touches the real home folder.
class TestSandbox {
public:
    TestSandbox();
    ~TestSandbox();
    QString root() const; // ends with "/"
    QString userFolder() const { return root() + QStringLiteral("user/"); }
    QString tempFolder() const { return root() + QStringLiteral("tmp/"); }
    QString runtimeFolder() const { return root() + QStringLiteral("run/"); }
    // Writes a file (creating its folders) and returns its path.
    QString writeFile(const QString& relativePath, const QByteArray& content) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_previousTmp;
};

QString ProgramFolder();

// The bytes of a file, or "<missing>" when it cannot be read.
QByteArray ReadFile(const QString& path);

} // namespace testsupport
