// SPDX-License-Identifier: GPL-3.0-or-later
// The port box of the settings window on a real X server, driven by real
// clicks and keys: a long stored path and long device names are readable in
// the field (elided in the middle, whole as tooltip, whole while edited), and
// the list opens wide enough to show every name whole.
#include "tests/serial/FakeSysfs.h"
#include "tests/serial/PortFieldCheck.h"
#include "tests/serial/SerialFrameFixture.h"
#include "tests/support/XClient.h"

#include "serial/Setting.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWindow>


namespace {

using qtxtest::WaitUntil;

class PortBoxXTest : public SerialFrameTest {
protected:
    void SetUp() override
    {
        SerialFrameTest::SetUp();
        ASSERT_TRUE(input.isOpen()) << input.error().toStdString();
    }

    static QPoint centre(const QWidget *widget) { return widget->mapToGlobal(widget->rect().center()); }

    qtxtest::XClient input{qEnvironmentVariable("DISPLAY")};

    void click(QPoint at)
    {
        input.moveTo(at);
        input.click();
    }
};

TEST_F(PortBoxXTest, LongNamesReadableInTheFieldAndTheList)
{
    FakeSysfs f;
    f.Device("ttyUSB0");
    const QString byId = f.Dev() + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0";
    f.ById("usb-FTDI_FT232R_USB_UART_A1B2C3D4-if00-port0", "ttyUSB0");
    f.Usb("1-1", "ttyUSB0", {{"idVendor", "0403"}, {"manufacturer", "FTDI"}, {"product", "FT232R USB UART"},
                             {"serial", "A1B2C3D4"}});
    TSetSerialFrame::SetPortRoots(f.Dev(), f.Sys());
    const QString link = "/run/user/1000/qtx57-sim-1000"; // the emulator's link, as scripts/run.sh makes it
    writeFile("Serial1.INI", settingsText(link.toLatin1()));

    // At the screen's right edge, so the wide list has to open leftwards.
    std::unique_ptr<TSerialLine> line = makeLine();
    TSettingForm form(line.get());
    const QRect screen = form.screen()->availableGeometry();
    form.move(screen.right() - form.width() - 20, screen.top() + 100);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return form.isActiveWindow(); }));
    TSetSerialFrame &frame = *form.TSetSerialFrame1;
    QComboBox *box = frame.ComboBox1;
    auto *field = dynamic_cast<TPortField *>(box->lineEdit());
    ASSERT_TRUE(field);

    // The window opens with the box in focus, the stored path elided.
    ASSERT_TRUE(WaitUntil([&] { return box->hasFocus(); }));
    EXPECT_EQ(field->text(), link);
    EXPECT_NE(field->DisplayedText(), link);
    EXPECT_TRUE(ShownReadably(*field));
    // Resting on the field, the pointer brings up the whole path.
    input.moveTo(centre(field));
    EXPECT_TRUE(WaitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == link; }))
        << QToolTip::text().toStdString();

    // A click in the field edits the text as it stands; Tab to the next box
    // ends the edit.
    click(centre(field));
    ASSERT_TRUE(WaitUntil([&] { return field->Editing(); }));
    EXPECT_EQ(field->DisplayedText(), link);
    input.key("End");
    input.key("Tab");
    ASSERT_TRUE(WaitUntil([&] { return frame.ComboBox2->hasFocus(); }));
    EXPECT_FALSE(field->Editing());
    EXPECT_TRUE(ShownReadably(*field));

    // Editing again, the arrow opens the list: wide enough for every name,
    // and on the screen.
    click(centre(field));
    ASSERT_TRUE(WaitUntil([&] { return field->Editing(); }));
    QAbstractItemView *view = box->view();
    const int arrowX = (field->geometry().right() + box->width()) / 2;
    click(box->mapToGlobal(QPoint(arrowX, box->height() / 2)));
    ASSERT_TRUE(WaitUntil([&] { return view->isVisible() && view->window()->windowHandle()->isExposed(); }));
    ASSERT_EQ(box->itemData(0).toString(), byId);
    EXPECT_TRUE(screen.contains(view->window()->geometry()));
    for (int row = 0; row < box->count(); ++row) {
        const QModelIndex index = box->model()->index(row, 0);
        EXPECT_GE(view->viewport()->width(), view->sizeHintForIndex(index).width()) << row;
        EXPECT_GE(view->viewport()->width(), view->fontMetrics().horizontalAdvance(box->itemText(row))) << row;
    }

    // Choosing the by-id name ends the edit: the field shows its label
    // elided, and Apply stores and applies the path.
    click(view->viewport()->mapToGlobal(view->visualRect(box->model()->index(0, 0)).center()));
    ASSERT_TRUE(WaitUntil([&] { return !view->isVisible(); }));
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(field->Editing());
    EXPECT_EQ(field->text(), byId + " - FTDI FT232R USB UART (A1B2C3D4)");
    EXPECT_TRUE(ShownReadably(*field));
    EXPECT_NE(field->DisplayedText(), field->text());

    click(centre(frame.Button1));
    ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
    EXPECT_EQ(line->Component()->DevicePath(), byId);
    line->WaitForWrites();
    EXPECT_TRUE(readFile("Serial1.INI").contains("Port=" + byId.toLocal8Bit() + "\r\n"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
