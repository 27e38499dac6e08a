// SPDX-License-Identifier: GPL-3.0-or-later
// The start of the main window: FormShow comes after the first paint; no
// editor window is made until its first use, and the memory-scan editor's
// import reaches the memory editor made then; a close that comes before the
// start leaves the port alone.
#include "AppTestSupport.h"

#include "app/QTX57Main.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

const QString kBase = QStringLiteral("QTX57 CONTROLLER V1.21: ");

// The editor windows that exist, shown or not.
int EditorWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<TNameValueEditorForm *>(widget) || qobject_cast<TMScanForm *>(widget);
    return count;
}

class StartOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + folder.path("no-such-device").toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
        folder.write("MemList.def", "001=0705000020\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        form = std::make_unique<TQTX57MainForm>();
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        serial.Watch(*form);
        QObject::connect(form.get(), &QWidget::windowTitleChanged, form.get(), [this](const QString &title) {
            if (title != kBase && !formShowSeen) {
                formShowSeen = true;
                paintedAtFormShow = form->qvButton1->PaintCount() > 0;
            }
        });
    }
    void TearDown() override
    {
        form.reset();
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
    QStringList &messages = serial.messages;
    bool formShowSeen = false;
    bool paintedAtFormShow = false;
};

TEST_F(StartOrder, FormShowComesAfterTheFirstPaintAndMakesNoEditor)
{
    form->show();
    EXPECT_FALSE(formShowSeen); // not while showing: the first paint comes first
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // FormShow pushed the connect button.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return formShowSeen; }));
    EXPECT_TRUE(paintedAtFormShow);
    EXPECT_EQ(form->windowTitle(), kBase + QStringLiteral("QTX-57Aへ接続準備ができません"));
    EXPECT_FALSE(messages.isEmpty()); // the line reported the port it could not open
    EXPECT_EQ(EditorWindows(), 0);

    form->close();
    EXPECT_EQ(EditorWindows(), 0);
    EXPECT_TRUE(folder.exists("QTX57_controller.ini"));
}

TEST_F(StartOrder, EditorsAreMadeAtTheirFirstUseAndTheImportReachesTheMemoryEditor)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->N4->trigger();
    EXPECT_EQ(EditorWindows(), 1);
    EXPECT_TRUE(form->ScanEditForm()->isVisible());

    form->N5->trigger(); // the memory-scan editor, and the memory editor it imports through
    TMScanForm *mscan = form->MScanEditForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mscan));
    EXPECT_EQ(EditorWindows(), 3);
    TMemEditForm *memEdit = form->MemEditForm();
    EXPECT_FALSE(memEdit->isVisible());

    const QRect group = mscan->ListBox1->visualRect(mscan->ListBox1->model()->index(0, 0));
    QTest::mouseClick(mscan->ListBox1->viewport(), Qt::LeftButton, {}, group.center());
    mscan->Button5->click(); // import
    ASSERT_TRUE(QTest::qWaitForWindowExposed(memEdit));
    EXPECT_TRUE(memEdit->ExportButton->isVisible());
    const QRect memory = memEdit->ListBox1->visualRect(memEdit->ListBox1->model()->index(0, 0));
    QTest::mouseClick(memEdit->ListBox1->viewport(), Qt::LeftButton, {}, memory.center());
    memEdit->ExportButton->click();
    ASSERT_EQ(form->Core().MemoryScanEntries().count(), 1);
    EXPECT_EQ(form->Core().MemoryScanEntries().line(0), "001=07050000200001");

    form->N3->trigger(); // the same memory editor
    EXPECT_EQ(form->MemEditForm(), memEdit);
    EXPECT_EQ(EditorWindows(), 3);

    form->close(); // the open editors close before the files are written
    EXPECT_FALSE(mscan->isVisible());
    EXPECT_FALSE(memEdit->isVisible());
    EXPECT_EQ(folder.read("MScanList.def"), "001=07050000200001\r\n");
}

TEST_F(StartOrder, ClosingBeforeTheStartWritesTheFilesAndLeavesThePortAlone)
{
    form->close();
    EXPECT_EQ(EditorWindows(), 0);
    EXPECT_TRUE(folder.exists("QTX57_controller.ini"));
    EXPECT_FALSE(form->Line().IsOpen());
    EXPECT_FALSE(form->Line().Busy());
}

// Closes the window while its expose is handled, after the window has queued
// its start and before the start runs.
class CloseOnExpose : public QObject {
public:
    explicit CloseOnExpose(QWidget *window) : m_window(window) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !m_done) {
            m_done = true;
            m_window->close();
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

TEST_F(StartOrder, CloseBeforeTheQueuedStartLeavesThePortAlone)
{
    form->winId(); // the window handle exists before the show
    CloseOnExpose closer(form.get());
    form->windowHandle()->installEventFilter(&closer);
    form->show();
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return folder.exists("QTX57_controller.ini"); })); // closed
    QCoreApplication::sendPostedEvents(form.get()); // the queued start has had its turn
    EXPECT_EQ(form->windowTitle(), kBase);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(form->Line().IsOpen());
    EXPECT_FALSE(form->Line().Busy());
}

} // namespace
