/*
 * Checks three user-facing helpers against real widgets: a menu placed under a button, a message
 * box that reports the result of a mail hand-over, and a modal folder picker. The last two calls
 * return only after their dialog closes, so each test first queues a zero-delay timer. It fires
 * inside the dialog's own event loop, records what is on show and closes the dialog.
 */
#include "core/ui/browseforfolder.h"
#include "core/ui/popupmenu.h"
#include "core/ui/sendmail.h"

#include "support/testsandbox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace core::ui;

TEST(CoreUi, PopupMenuOpensUnderTheButton)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    auto* button = new QPushButton(QStringLiteral("Menu"), &window);
    button->setGeometry(20, 30, 80, 25);
    window.show();
    QMenu menu;
    menu.addAction(QStringLiteral("One"));
    PopupMenuUnder(button, &menu);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), button->mapToGlobal(QPoint(0, button->height())));
    menu.close();
}

TEST(CoreUi, MailResultIsShownInAnInformationBox)
{
    testsupport::TestSandbox sandbox;
    // Without any mail hand-over program on PATH the result is an unspecified error.
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", (sandbox.root() + QStringLiteral("empty-bin")).toUtf8());
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box on show the captured values keep their defaults, and the checks
        // below fail.
        if (!box)
            return;
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    const int code = SendMailWithAttachments(nullptr, { sandbox.writeFile(QStringLiteral("a.zip"), "z") });
    // PATH belongs to the whole process, so it is put back before the checks.
    qputenv("PATH", oldPath);
    EXPECT_EQ(code, 2);
    EXPECT_EQ(caption, QStringLiteral("Information"));
    EXPECT_EQ(text, QStringLiteral("One or more unspecified errors occurred."));
    EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(CoreUi, FolderPickerIsModalForTheProgramAndGivesAFolderPath)
{
    testsupport::TestSandbox sandbox;
    QDir().mkpath(sandbox.root() + QStringLiteral("books/second"));
    QString seenTitle;
    bool appModal = false;
    auto answer = [&](bool accept) {
        // The timer fires after answer() has returned, so accept must be captured by value; a
        // reference to it would dangle.
        QTimer::singleShot(0, [&, accept] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seenTitle = dialog->windowTitle();
            appModal = dialog->windowModality() == Qt::ApplicationModal;
            if (accept) {
                dialog->selectFile(sandbox.root() + QStringLiteral("books/second"));
                // accept() is protected in QFileDialog, so it is reached by name through the
                // meta-object.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
    };
    QString folder = QStringLiteral("unchanged");
    answer(true);
    EXPECT_TRUE(BrowseForFolder(QStringLiteral("Pick"), sandbox.root() + QStringLiteral("books"), nullptr, folder));
    EXPECT_EQ(folder, sandbox.root() + QStringLiteral("books/second/"));
    EXPECT_EQ(seenTitle, QStringLiteral("Pick"));
    EXPECT_TRUE(appModal);
    answer(false);
    EXPECT_FALSE(BrowseForFolder(QStringLiteral("Pick"), QString(), nullptr, folder));
    // A rejected dialog leaves the caller's string as it was.
    EXPECT_EQ(folder, sandbox.root() + QStringLiteral("books/second/"));
}
