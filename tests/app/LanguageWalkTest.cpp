// SPDX-License-Identifier: GPL-3.0-or-later
// The panel in each of its languages, every window walked as a user would
// open it: in English no text shown anywhere (titles, captions, labels,
// buttons, menus and their items, tips, placeholders, column heads, list
// items the program makes) holds a Japanese character; in Japanese the
// texts of Qt's own dialogs (a message box, the file dialog) are Japanese too,
// not Qt's English. The receiver's own names (LSB, 3KHz, SET) stay as they are.
#include "AppTestSupport.h"

#include "app/Language.h"
#include "app/QTX57Main.h"
#include "app/LogForm.h"
#include "app/RemoteForm.h"
#include "app/ScheduleForm.h"
#include "channels/MScan.h"
#include "channels/MemEdit.h"
#include "channels/Scan.h"
#include "serial/Setting.h"
#include "widgets/TqvButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

namespace {

bool HasJapanese(const QString &text)
{
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30FF}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    return text.contains(japanese);
}

// Every text the widget and its children show, each named by where it is.
void Collect(const QWidget *widget, const QString &where, QStringList *texts)
{
    const auto add = [&](const QString &what, const QString &text) {
        if (!text.isEmpty())
            texts->append(where + QLatin1Char('/') + widget->objectName() + QLatin1Char(' ') + what + QStringLiteral(": ") + text);
    };
    if (widget->isWindow())
        add(QStringLiteral("title"), widget->windowTitle());
    add(QStringLiteral("tip"), widget->toolTip());
    add(QStringLiteral("status tip"), widget->statusTip());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        add(QStringLiteral("label"), label->text());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        add(QStringLiteral("button"), button->text());
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        add(QStringLiteral("group"), box->title());
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        add(QStringLiteral("placeholder"), edit->placeholderText());
    if (const auto *tabs = qobject_cast<const QTabWidget *>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            add(QStringLiteral("tab"), tabs->tabText(i));
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        for (int i = 0; i < combo->count(); ++i)
            add(QStringLiteral("item"), combo->itemText(i));
    if (const auto *view = qobject_cast<const QAbstractItemView *>(widget); view && view->model()) {
        for (int c = 0; c < view->model()->columnCount(); ++c)
            add(QStringLiteral("column"), view->model()->headerData(c, Qt::Horizontal).toString());
    }
    if (qobject_cast<const TqvButton *>(widget)) {
        if (QAccessibleInterface *face = QAccessible::queryAccessibleInterface(const_cast<QWidget *>(widget)))
            add(QStringLiteral("caption"), face->text(QAccessible::Name));
    }
    for (const QAction *action : widget->actions()) {
        add(QStringLiteral("action"), action->text());
        add(QStringLiteral("action tip"), action->toolTip());
        if (action->menu())
            Collect(action->menu(), where, texts);
    }
    for (const QObject *child : widget->children())
        if (const auto *inner = qobject_cast<const QWidget *>(child))
            Collect(inner, where, texts);
}

// The panel as the program makes it, every window made after the language
// is installed, as at a start.
class LanguageWalk : public ::testing::Test {
protected:
    void Speak(TLanguage language)
    {
        QString problem;
        ASSERT_TRUE(InstallLanguage(language, &problem)) << problem.toStdString();
        folder.write("ScanList.def", "40m=070000001207200000\r\n");
        folder.write("MGroupList.def", "001:VOLMET\r\n");
        folder.write("MScanList.def", "Tokyo=08673000220011\r\n");
        folder.write("MemList.def", "001=0705000020\r\n");
        form = std::make_unique<TQTX57MainForm>();
        form->Core().SetPort(nullptr); // no receiver: nothing opens
        form->SetProblemReporter([](const QString &, const QStringList &) {});
        form->show();
    }
    void TearDown() override
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
        RemoveLanguage();
    }

    // The texts of every window the panel opens, opened from its menu.
    QStringList WalkEveryWindow()
    {
        QStringList texts;
        Collect(form.get(), QStringLiteral("main window"), &texts);
        Collect(form->PopupMenu1, QStringLiteral("menu"), &texts);
        const struct {
            const char *where;
            QAction *open;
            QWidget *window;
        } windows[] = {
            {"memory editor", form->N3, form->MemEditForm()},
            {"scan editor", form->N4, form->ScanEditForm()},
            {"memory-scan editor", form->N5, form->MScanEditForm()},
            {"serial settings", form->N1, form->SettingForm()},
            {"schedule", form->N12, form->ScheduleForm()},
            {"reception log", form->N14, form->LogForm()},
            {"remote page", form->N15, form->RemoteForm()},
        };
        for (const auto &w : windows) {
            w.open->trigger();
            EXPECT_TRUE(w.window->isVisible()) << w.where;
            Collect(w.window, QString::fromLatin1(w.where), &texts);
            w.window->close();
        }
        return texts;
    }

    QuietSerialFrame serial;
    TempProgramFolder folder;
    std::unique_ptr<TQTX57MainForm> form;
};

TEST_F(LanguageWalk, InEnglishNoWindowShowsAJapaneseCharacter)
{
    Speak(TLanguage::English);
    const QStringList texts = WalkEveryWindow();
    QStringList japanese;
    for (const QString &text : texts)
        if (HasJapanese(text))
            japanese.append(text);
    EXPECT_TRUE(japanese.isEmpty()) << japanese.size() << " texts are Japanese:\n"
                                    << japanese.join(QLatin1Char('\n')).toStdString();
    // The receiver's own names stay.
    EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("LSB")));
}

// Qt's dialogs in a Japanese panel: their buttons and labels are Qt's own
// Japanese, not its English.
TEST_F(LanguageWalk, InJapaneseQtsOwnDialogsSpeakJapanese)
{
    Speak(TLanguage::Japanese);
    const QStringList english{QStringLiteral("Cancel"), QStringLiteral("Open"), QStringLiteral("Yes"),
                              QStringLiteral("No"), QStringLiteral("Look in:"), QStringLiteral("File name:"),
                              QStringLiteral("Files of type:"), QStringLiteral("Show Details..."),
                              QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("&Open"),
                              QStringLiteral("OK")};
    QMessageBox box(QMessageBox::Question, QStringLiteral("QTX57"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, form.get());
    box.setDetailedText(QStringLiteral("."));
    box.show();
    QFileDialog files(form.get());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setFileMode(QFileDialog::ExistingFile);
    files.show();
    QStringList shown;
    for (const QWidget *dialog : {static_cast<const QWidget *>(&box), static_cast<const QWidget *>(&files)}) {
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisibleTo(dialog) && !button->text().isEmpty())
                shown.append(button->text());
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisibleTo(dialog) && !label->text().isEmpty())
                shown.append(label->text());
    }
    ASSERT_FALSE(shown.isEmpty());
    QStringList inEnglish;
    for (const QString &text : shown)
        if (english.contains(text))
            inEnglish.append(text);
    EXPECT_TRUE(inEnglish.isEmpty()) << "Qt's English: " << inEnglish.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), HasJapanese)) << shown.join(QStringLiteral(", ")).toStdString();
}

// The language follows the choice kept in the settings file, else the
// desktop's first Japanese or English language, else Japanese.
TEST(Language, ChosenFromTheSettingsThenTheDesktop)
{
    struct Case {
        const char *stored;
        QStringList desktop;
        TLanguage expected;
    };
    const Case cases[] = {
        {"", {"en-US", "en"}, TLanguage::English},
        {"", {"ja-JP"}, TLanguage::Japanese},
        {"", {"C"}, TLanguage::Japanese},
        {"", {}, TLanguage::Japanese},
        {"", {"de-DE", "en-GB"}, TLanguage::English},
        {"", {"fr-FR"}, TLanguage::Japanese},
        {"ja", {"en-US"}, TLanguage::Japanese},
        {"en", {"ja-JP"}, TLanguage::English},
        {"xx", {"en-US"}, TLanguage::English},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChooseLanguage(c.stored, c.desktop), c.expected) << c.stored << " " << c.desktop.join(',').toStdString();
}

} // namespace
