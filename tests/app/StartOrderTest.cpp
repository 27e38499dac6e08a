// The start of the main window: the windows that follow it are made once,
// after its first paint and before FormShow, or before FormClose when the
// window closes first; a close that comes before the start leaves the port alone.
#include "AppTestSupport.h"

#include "app/QTX57Main.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"
#include <QTest>
#include <QWindow>
#include <memory>

namespace {

const QString kBase = QStringLiteral("QTX57 CONTROLLER V1.21: ");

class StartOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("Serial0.INI", "[SerialPort]\r\nPort=" + folder.path("no-such-device").toLocal8Bit()
                                        + "\r\nFlowControl=NONE\r\n");
        form = std::make_unique<TQTX57MainForm>();
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        serial.Watch(*form);
        form->SetFollowingWindowsMaker([this] {
            ++made;
            paintedWhenMade = form->qvButton1->PaintCount() > 0;
            titleWhenMade = form->windowTitle();
            iniWhenMade = folder.exists("QTX57_controller.ini");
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
    int made = 0;
    bool paintedWhenMade = false;
    bool iniWhenMade = false;
    QString titleWhenMade;
};

TEST_F(StartOrder, FollowingWindowsAreMadeAfterTheFirstPaintAndBeforeFormShow)
{
    form->show();
    EXPECT_EQ(made, 0); // not while showing: the first paint comes first
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // FormShow pushed the connect button.
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return form->windowTitle() != kBase; }));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(paintedWhenMade);
    EXPECT_EQ(titleWhenMade, kBase);
    EXPECT_EQ(form->windowTitle(), kBase + QStringLiteral("QTX-57Aへ接続準備ができません"));
    EXPECT_FALSE(messages.isEmpty()); // the line reported the port it could not open

    form->close();
    EXPECT_EQ(made, 1);
}

TEST_F(StartOrder, ClosingBeforeTheStartMakesThemBeforeFormClose)
{
    form->close();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(iniWhenMade);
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
    ASSERT_TRUE(qtxtest::WaitUntil([&] { return made == 1; }));
    QCoreApplication::sendPostedEvents(form.get()); // the queued start has had its turn
    EXPECT_EQ(form->windowTitle(), kBase);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(form->Line().IsOpen());
    EXPECT_FALSE(form->Line().Busy());
}

} // namespace
