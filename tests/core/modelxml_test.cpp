#include "testmodel.h"

#include "core/model/classregistry.h"
#include "core/model/modelerror.h"
#include "core/model/modelwarnings.h"
#include "core/pathgetter.h"

#include "support/testsandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

using namespace core;
using namespace testmodel;

namespace {

class ModelXmlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestModel();
        SetModelWarningSink([this](const QString& text) { m_warnings << text; });
    }
    void TearDown() override { SetModelWarningSink({}); }

    // A document with the program's version, as SaveXmlText writes it.
    static QByteArray Doc(const char* body)
    {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
            + QByteArray(body).replace("VERSION", ProgramVersion().toUtf8());
    }

    testsupport::TestSandbox m_sandbox;
    QStringList m_warnings;
};

} // namespace

TEST_F(ModelXmlTest, WritesPropertiesInOrderLeavingDefaultsOut)
{
    const auto book = MakeSampleBook();
    EXPECT_EQ(book->SaveXmlText().toStdString(),
        Doc(R"(<testbook version="VERSION" title="A title" pagewidth="800" bgcolor="13421772" foldfx="0.3" anchors="0,0,ph,pw" about="files/data/about.xml">
  <font Name="Sans" Color="0" Size="0" Style="1"/>
  <notes><![CDATA[<b>bold</b> & more]]></notes>
  <chap>
    <pg width="400">
      <text x="10" width="0" height="0" font="Arial">Hello &lt;world&gt;</text>
      <sound repeat="true" type="mp3"/>
    </pg>
    <spreadpg landscape="true" shadows="0.125">
      <elem/>
    </spreadpg>
  </chap>
  <chap pagewidth="100">
    <pg width="400">
      <text x="10" width="0" height="0" font="Arial">Hello &lt;world&gt;</text>
      <sound repeat="true" type="mp3"/>
    </pg>
    <spreadpg landscape="true" shadows="0.125">
      <elem/>
    </spreadpg>
  </chap>
</testbook>
)")
            .toStdString());
    EXPECT_EQ(book->Version(), ProgramVersion());
}
