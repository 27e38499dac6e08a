// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as assistive technology sees it through QAccessible: the
// controls found by their names, the digits with the step they tune, and a
// panel button's press action doing what a click does.
#include "AppTestSupport.h"

#include "app/QTX57Main.h"
#include "widgets/TqvButton.h"
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <memory>

namespace {

// The first interface below root with this name and role, depth first.
QAccessibleInterface *Find(QAccessibleInterface *root, const QString &name, QAccessible::Role role)
{
    if (!root)
        return nullptr;
    if (root->text(QAccessible::Name) == name && root->role() == role)
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *found = Find(root->child(i), name, role))
            return found;
    }
    return nullptr;
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.write("QTX57_controller.ini", "[QTX57]\r\nFREQUENCY=14200000\r\nMODE=1\r\nBANDWIDTH=2\r\n");
        form = std::make_unique<TQTX57MainForm>();
        form->Core().SetPort(nullptr); // no receiver: nothing opens
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        form->FormShow(); // no receiver: only the tuning is shown
        window = QAccessible::queryAccessibleInterface(form.get());
        ASSERT_NE(window, nullptr);
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
    QAccessibleInterface *window = nullptr;
};

TEST_F(Accessibility, ControlsAreFoundByTheirNames)
{
    for (const char *name : {"MW", "DEL", "SCAN", "MSCAN", "SET"})
        EXPECT_NE(Find(window, QString::fromLatin1(name), QAccessible::Button), nullptr) << name;
    EXPECT_NE(Find(window, QStringLiteral("メモリー"), QAccessible::ComboBox), nullptr);
    EXPECT_NE(Find(window, QStringLiteral("USB"), QAccessible::RadioButton), nullptr);
    EXPECT_NE(Find(window, QStringLiteral("周波数"), QAccessible::StaticText), nullptr);
}

TEST_F(Accessibility, DigitsTellTheirDigitAndStep)
{
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(form->DSP(6));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("4")); // 14 200 000 Hz
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("1 MHzの桁"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->DSP(1))->text(QAccessible::Description),
              QStringLiteral("10 Hzの桁"));
}

TEST_F(Accessibility, PressActionsDoWhatAClickDoes)
{
    QAccessibleInterface *mw = Find(window, QStringLiteral("MW"), QAccessible::Button);
    ASSERT_NE(mw, nullptr);
    mw->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form->Core().Memories().lines(), QByteArrayList{"001=1420000021"});

    QAccessibleInterface *set = Find(window, QStringLiteral("SET"), QAccessible::Button);
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->state().checkable);
    set->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(set->state().checked);
    EXPECT_TRUE(form->Core().InSetMode());
}

} // namespace
