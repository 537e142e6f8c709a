/*
 * Tests how video profiles are loaded and chosen, and the picker that lists them. Small Format.dat
 * files written into a sandbox are loaded first, then the program's own data file, and hand-made
 * profiles go to the choosing functions. The picker tests start with the helpers for placement and
 * hint wrapping, which need no window. The last one opens a real picker below an edit, where a
 * click must change the caller's current profile, send one message and hide the picker. Two tests
 * depend on the content or order of data/Format.dat, so a change there can fail them.
 */
#include "core/workermessages.h"
#include "platform/messages.h"
#include "publish/ui/formatpicker.h"
#include "publish/ui/videoformats.h"
#include "publish/videoprofiles.h"
#include "publishuitestkit.h"
#include "support/testsandbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace publishuitest {
namespace {

using publish::TFormatInfo;
using publish::TFormatList;

// Builds one profile element from raw attribute text, child elements and encoding values. Empty
// params select a complete set with a VideoBitrate of 800, so a test that wants an incomplete set
// must pass the part it keeps, as the last row below does.
QByteArray profile(const char* attributes, const QByteArray& children = {}, const QByteArray& params = {})
{
    const QByteArray encoding = params.isEmpty() ? QByteArray("<Interpolation>2</Interpolation><ResizeStyle>0"
                                                              "</ResizeStyle><VideoBitrate>800</VideoBitrate>"
                                                              "<Channel>2</Channel><SampleRate>44100</SampleRate>"
                                                              "<AudioBitrate>128</AudioBitrate><Norm>0</Norm>")
                                                 : params;
    return "<P " + QByteArray(attributes) + ">" + children + "<EncParam>" + encoding + "</EncParam></P>";
}

// A complete attribute set. Rows that test a bad attribute spell out their own instead, so that
// only one thing is wrong in each.
const char* const Plain = R"(ID="1004" Skip="false" FormatType="1" Format="mp4" ICON="mp4" GroupID="1" Enabled="true")";

TEST(VideoProfiles, LoadingReadsCompleteProfilesAndRefusesIncompleteOnes)
{
    testsupport::TestSandbox sandbox;
    struct Row {
        const char* what;
        QByteArray profiles;
        bool loads;
        // A fragment the error must contain: the profile's name where an integer is missing, the
        // attribute's name where its value is not a Boolean.
        const char* named; // in the error
    };
    const Row rows[] = {
        { "lists beside an encoder list",
            profile(Plain,
                "<Name>MP4</Name><VideoEncoderList>libx264</VideoEncoderList><ResolutionList>Keep original,"
                "640x480</ResolutionList>"),
            true, "" },
        { "lists without an encoder list are not read",
            profile(Plain, "<Name>MP4</Name><ResolutionList>640x480</ResolutionList>"), true, "" },
        { "a missing attribute integer",
            profile(R"(ID="7" Skip="false" Format="x" GroupID="1" Enabled="true")", "<Name>Seven</Name>"), false,
            "Seven" },
        { "a Boolean that is no Boolean",
            profile(
                R"(ID="8" Skip="maybe" FormatType="1" Format="x" GroupID="1" Enabled="true")", "<Name>Eight</Name>"),
            false, "Skip" },
        { "a missing encoding integer",
            profile(Plain, "<Name>Short</Name>", "<Interpolation>2</Interpolation><ResizeStyle>0</ResizeStyle>"), false,
            "Short" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString file = sandbox.writeFile(QStringLiteral("Format.dat"), "<Formats>" + row.profiles + "</Formats>");
        // The list starts with one default entry, so the size check below shows that a load
        // replaces what was there and that a refused load leaves the list empty.
        TFormatList list { TFormatInfo() };
        QString error;
        EXPECT_EQ(publish::LoadFormatProfiles(file, sandbox.root(), list, &error), row.loads) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(row.named))) << error.toStdString();
        EXPECT_EQ(list.size(), row.loads ? 1u : 0u);
    }
    TFormatList list;
    const QString file = sandbox.writeFile(QStringLiteral("Format.dat"),
        "<Formats>" + profile(Plain, "<Name>MP4</Name><ResolutionList>640x480</ResolutionList>") + "</Formats>");
    ASSERT_TRUE(publish::LoadFormatProfiles(file, sandbox.root(), list));
    // The file does hold 640x480, but without a VideoEncoderList the list stays empty. The other
    // values are still read, and 800 comes from the default set in profile().
    EXPECT_EQ(list[0].ResolutionList, QString());
    EXPECT_EQ(list[0].Format, QStringLiteral("mp4"));
    EXPECT_EQ(list[0].VideoBitrate, 800);
    EXPECT_FALSE(publish::LoadFormatProfiles(sandbox.root() + QStringLiteral("missing.dat"), sandbox.root(), list));
}

TEST(VideoProfiles, TheProgramsProfilesAreCompleteWithTheDefaultFirst)
{
    TFormatList list;
    QString error;
    ASSERT_TRUE(
        publish::LoadFormatProfiles(QStringLiteral(PAGEWING_SOURCE_FOLDER "/data/Format.dat"), QString(), list, &error))
        << error.toStdString();
    // Collects the IDs seen so far, because a second profile with the same ID could not be told
    // apart by its ID.
    QSet<int> ids;
    for (const TFormatInfo& info : list) {
        SCOPED_TRACE(info.Name.toStdString());
        EXPECT_FALSE(ids.contains(info.ID));
        ids.insert(info.ID);
        EXPECT_FALSE(info.VideoEncoderList.isEmpty());
        // The comma is part of the check: Keep original has to be the first entry of a longer
        // list, not the whole list.
        EXPECT_TRUE(info.ResolutionList.startsWith(QStringLiteral("Keep original,")));
        // Format is the bare extension, so mp4 and not .mp4.
        EXPECT_FALSE(info.Format.startsWith(u'.'));
        EXPECT_EQ(info.GroupID, 1);
    }
    const std::optional<TFormatInfo> first = publish::DefaultFormat(list);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->ID, 1004);
    EXPECT_EQ(first->Format, QStringLiteral("mp4"));
}

TEST(VideoProfiles, WithoutTheDefaultIdTheFirstShownEnabledProfileIsTaken)
{
    const auto make = [](int id, bool skip, bool enabled, int group = 1) {
        TFormatInfo info;
        info.ID = id;
        info.Skip = skip;
        info.Enabled = enabled;
        info.GroupID = group;
        return info;
    };
    // ID 1 is skipped and ID 2 is disabled, so the search goes on to ID 3. With only the first two
    // there is no default at all, and the result is empty.
    EXPECT_EQ(publish::DefaultFormat({ make(1, true, true), make(2, false, false), make(3, false, true) })->ID, 3);
    EXPECT_FALSE(publish::DefaultFormat({ make(1, true, true), make(2, false, false) }));
    EXPECT_FALSE(publish::DefaultFormat({}));
    // The result holds indexes into the list, not IDs. Index 1 is skipped and index 2 belongs to
    // group 2, which leaves 0 and 3. The profile at index 3 is disabled and is listed all the
    // same, although DefaultFormat would pass over it.
    EXPECT_EQ(publish::ListedFormats(
                  { make(1, false, true), make(2, true, true), make(3, false, true, 2), make(4, false, false) }, 1),
        std::vector<int>({ 0, 3 }));
    // A failed search must leave the caller's profile as it was, hence the ID 99 that no list
    // entry has.
    TFormatInfo found = make(99, false, false);
    EXPECT_FALSE(publish::FindFormat({ make(1, false, true) }, 5000, found));
    EXPECT_EQ(found.ID, 99);
}

TEST(FormatPicker, OpensUnderTheEditInsideTheWorkArea)
{
    const QRect work(0, 0, 1000, 700);
    const QSize picker(372, 321);
    struct Row {
        const char* what;
        QRect edit;
        QRect placed;
    };
    // The picker goes 2 pixels left of the edit and 3 pixels above its lower end: 100 - 2 = 98 and
    // 100 + 20 - 3 = 117. At the right edge x becomes 1000 - 372 = 628, and at the left edge 1 - 2
    // is raised to 0. Near the bottom 617 + 321 would pass 700, so the picker ends where the edit
    // begins: 600 - 321 = 279.
    const Row rows[] = {
        { "under the edit", QRect(100, 100, 200, 20), QRect(98, 117, 372, 321) },
        { "moved left at the right edge", QRect(900, 100, 90, 20), QRect(628, 117, 372, 321) },
        { "moved right at the left edge", QRect(1, 100, 90, 20), QRect(0, 117, 372, 321) },
        { "above near the bottom", QRect(100, 600, 200, 20), QRect(98, 279, 372, 321) },
    };
    for (const Row& row : rows)
        EXPECT_EQ(publish::ui::PlacePicker(row.edit, picker, work), row.placed) << row.what;
    // A work area narrower than the picker cuts its width from 372 to 300.
    EXPECT_EQ(publish::ui::PlacePicker(QRect(10, 10, 50, 20), picker, QRect(0, 0, 300, 700)).width(), 300);
}

TEST(FormatPicker, LongHintsBreakAtBlanksAfterFiftyCharacters)
{
    // 120 characters; the first blank comes too early to end a line.
    const QString text
        = QString(20, u'a') + u' ' + QString(29, u'a') + u' ' + QString(50, u'b') + u' ' + QString(18, u'c');
    ASSERT_EQ(text.size(), 120);
    const QStringList lines = publish::ui::WrapHint(text).split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    // The blank at index 20 is passed over and the one at index 50 ends the line. It stays on that
    // line, which makes 51 characters, and the second line likewise keeps its own blank after 50
    // letters.
    EXPECT_EQ(lines[0], text.left(51));
    EXPECT_EQ(lines[1], QString(50, u'b') + u' ');
    EXPECT_EQ(lines[2], QString(18, u'c'));
    EXPECT_EQ(publish::ui::WrapHint(QStringLiteral("short")), QStringLiteral("short"));
}

TEST(FormatPicker, AClickMakesTheProfileCurrentAndTellsTheOwner)
{
    EnglishTexts texts;
    TFormatList list;
    ASSERT_TRUE(publish::LoadFormatProfiles(QStringLiteral(PAGEWING_SOURCE_FOLDER "/data/Format.dat"),
        QStringLiteral(PAGEWING_SOURCE_FOLDER "/data/skin/format/"), list));
    // A copy of a listed profile that differs only in its ID and Skip, so that Skip alone can be
    // the reason it is missing from the view.
    TFormatInfo hidden = list[1];
    hidden.ID = 4;
    hidden.Skip = true;
    list.push_back(hidden);
    TFormatInfo current = *publish::DefaultFormat(list);
    int chosen = 0;
    // Counts only CM_ITEM_CHOSEN: the comparison adds 1 for that message and 0 for others.
    const platform::MessageReceiver notify([&](unsigned msg, platform::WParam, platform::LParam) {
        chosen += msg == core::CM_ITEM_CHOSEN;
        return platform::LResult(0);
    });
    QWidget owner;
    owner.resize(400, 60);
    auto* edit = new QLineEdit(&owner);
    edit->setGeometry(10, 10, 200, 22);
    owner.show();
    publish::ui::TformatFrm picker(list, current, notify.handle(), edit);
    picker.ShowFormatList();
    QListWidget* view = picker.List();
    ASSERT_EQ(view->count(), int(list.size()) - 1) << "the skipped profile is not listed";
    EXPECT_EQ(view->currentRow(), 0);
    SaveScreenshot(picker, QStringLiteral("formatpicker.png"));

    // The click goes to the viewport, which receives the mouse events of an item view and whose
    // coordinates visualItemRect uses.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1)).center());
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(current.ID, list[1].ID);
    // Relies on webm being the second profile of the shipped file.
    EXPECT_EQ(current.Format, QStringLiteral("webm"));
    EXPECT_FALSE(picker.isVisible());
}

} // namespace
} // namespace publishuitest
