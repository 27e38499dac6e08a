// SPDX-License-Identifier: GPL-3.0-or-later
// Every window the panel opens (the three editors, the memory editor beside
// the memory-scan editor, the broadcast schedule, the serial settings), seen
// as the X server has it: the frame that holds it lies wholly on the screen
// (so its title bar can be dragged) and keeps off the panel's frame wherever
// the screen has room beside the panel, for the panel at each corner and
// edge of the screen. Built twice: on a bare X server, and with openbox
// framing the windows after they are mapped (tests/support/WindowManager.h).
#include "MainWindowWithEditors.h"

#include "app/QTX57Main.h"
#include "app/ScheduleForm.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "serial/Setting.h"
#include "tests/support/WindowManager.h"
#include "tests/support/XClient.h"

#include <QAction>
#include <QScreen>
#include <QTest>

#include <functional>
#include <sstream>

namespace {

using qtxtest::WaitUntil;

std::string Text(const QRect &r)
{
    std::ostringstream out;
    out << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
    return out.str();
}

// Whether a frame of the given size fits beside the panel's frame on some side.
bool RoomBeside(const QRect &panel, const QSize &size, const QRect &screen)
{
    return screen.right() - panel.right() >= size.width() || panel.left() - screen.left() >= size.width()
           || screen.bottom() - panel.bottom() >= size.height() || panel.top() - screen.top() >= size.height();
}

class WindowPlacement : public MainWindowWithEditors {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isOpen()) << x.error().toStdString();
        framed = qtxtest::WindowManagerRuns(qEnvironmentVariable("DISPLAY"));
        folder.write("ScanList.def", "40m=070000001207200000\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\n");
        folder.write("MemList.def", "001=0705000020\r\n");
        MakeForm();
        form->show();
        ASSERT_TRUE(Settled(form.get())) << "the panel was not shown: frame " << Text(x.frameGeometry(form->winId()))
                                         << ", client " << Text(x.geometry(form->winId()));
        screen = form->screen()->geometry();
    }

    // Mapped, and framed when a window manager runs.
    bool Settled(QWidget *window)
    {
        return WaitUntil([&] {
            if (!window->isVisible() || !window->windowHandle() || !window->windowHandle()->isExposed())
                return false;
            return !framed || x.frameGeometry(window->winId()) != x.geometry(window->winId());
        });
    }

    // Moves the panel's frame to the spot, a corner or edge of the screen.
    void PlacePanel(QPoint spot)
    {
        form->move(spot);
        WaitUntil([&] { return x.frameGeometry(form->winId()).topLeft() == spot; });
        panel = x.frameGeometry(form->winId());
    }

    // Wholly on the screen, and off the owner where there is room beside it.
    bool WellPlaced(const QRect &frame, const QRect &owner) const
    {
        return screen.contains(frame) && (!RoomBeside(owner, frame.size(), screen) || !frame.intersects(owner));
    }

    // The window's frame once it is where it goes: a window manager's frame
    // comes after the map, and the window may be moved once more then.
    QRect PlacedFrame(QWidget *window, const QRect &owner)
    {
        Settled(window);
        WaitUntil([&] { return WellPlaced(x.frameGeometry(window->winId()), owner); }, 3000);
        return x.frameGeometry(window->winId());
    }

    void ExpectPlaced(QWidget *window, const QRect &owner)
    {
        const QRect frame = PlacedFrame(window, owner);
        SCOPED_TRACE("frame " + Text(frame) + " beside " + Text(owner) + " on " + Text(screen) + "; X client "
                     + Text(x.geometry(window->winId())));
        EXPECT_TRUE(screen.contains(frame));
        EXPECT_GE(frame.top(), screen.top()) << "the title bar is above the screen";
        if (RoomBeside(owner, frame.size(), screen)) {
            EXPECT_FALSE(frame.intersects(owner)) << "it covers its owner though there is room beside";
        }
        if (framed) {
            EXPECT_NE(frame, x.geometry(window->winId())) << "not framed by the window manager";
        }
    }

    qtxtest::XClient x{qEnvironmentVariable("DISPLAY")};
    bool framed = false;
    QRect screen;
    QRect panel;
};

TEST_F(WindowPlacement, EveryWindowOpensWhollyOnTheScreenAndOffThePanel)
{
    struct Window {
        const char *name;
        std::function<QWidget *()> open;
    };
    const std::vector<Window> windows{
        {"memory editor", [&] { form->N3->trigger(); return static_cast<QWidget *>(&memEdit); }},
        {"scan editor", [&] { form->N4->trigger(); return static_cast<QWidget *>(&scanEdit); }},
        {"memory-scan editor", [&] { form->N5->trigger(); return static_cast<QWidget *>(&mscanEdit); }},
        {"schedule", [&] { form->N12->trigger(); return static_cast<QWidget *>(form->ScheduleForm()); }},
        {"serial settings", [&] { form->N1->trigger(); return static_cast<QWidget *>(form->SettingForm()); }},
    };
    const QSize size = x.frameGeometry(form->winId()).size();
    const int right = screen.width() - size.width();
    const int bottom = screen.height() - size.height();
    const std::vector<QPoint> spots{{0, 0}, {right, 0}, {0, bottom}, {right, bottom},
                                    {right / 2, 0}, {right / 2, bottom}, {0, bottom / 2}, {right / 2, bottom / 2}};
    for (const QPoint spot : spots) {
        PlacePanel(spot);
        for (const Window &w : windows) {
            SCOPED_TRACE(std::string(w.name) + ", panel at " + Text(panel));
            QWidget *window = w.open();
            ExpectPlaced(window, panel);
            window->close();
            ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
        }
    }
}

// The memory editor the memory-scan editor opens for an import goes beside
// that editor, off the panel too where there is room.
TEST_F(WindowPlacement, TheImportsMemoryEditorGoesBesideTheMemoryScanEditor)
{
    const QSize size = x.frameGeometry(form->winId()).size();
    for (const QPoint spot : {QPoint(0, 0), QPoint(screen.width() - size.width(), screen.height() - size.height())}) {
        PlacePanel(spot);
        form->N5->trigger();
        const QRect mscan = PlacedFrame(&mscanEdit, panel);
        memEdit.ShowEditor(&mscanEdit);
        SCOPED_TRACE("memory-scan editor at " + Text(mscan));
        ExpectPlaced(&memEdit, mscan);
        memEdit.close();
        mscanEdit.close();
        ASSERT_TRUE(WaitUntil([&] { return !memEdit.isVisible() && !mscanEdit.isVisible(); }));
    }
}

} // namespace
