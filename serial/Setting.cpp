// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/Setting.h"

#include "widgets/WindowPlacement.h"
#include "serial/SerialLine.h"
#include <QCoreApplication>
#include <QPushButton>
#include <QShowEvent>

// Joins the settings frame to the serial line. The constructor fills the boxes and connects the
// two buttons; showing the window places it and refreshes the port list; the buttons then either
// hand the checked settings to the line or put the line's settings back. Both hide the window
// rather than destroy it, so the same boxes serve the next showing.
TSettingForm::TSettingForm(TSerialLine *line, QWidget *Owner) : QWidget(Owner, Qt::Dialog), Line_(line)
{
    setWindowTitle(QCoreApplication::translate("TSettingForm", "シリアルポート"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    resize(196, 348);

    TSetSerialFrame1 = new TSetSerialFrame(this);
    TSetSerialFrame1->move(8, 8);
    if (line)
        TSetSerialFrame1->ShowSettings(line->Settings());
    connect(TSetSerialFrame1->Button1, &QPushButton::clicked, this, &TSettingForm::TSetSerialFrame1Button1Click);
    connect(TSetSerialFrame1->Button2, &QPushButton::clicked, this, &TSettingForm::TSetSerialFrame1Button2Click);
}

void TSettingForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored; skipping them keeps the window where the user put it.
    if (!event->spontaneous())
        FormShow();
}

void TSettingForm::FormShow()
{
    PlaceByOwner();
    TSetSerialFrame1->RefreshPortList();
    TSetSerialFrame1->update();
}

// Beside the owner, wholly on its screen, placed by its frame
// (widgets/WindowPlacement.h): the panel's controls stay in view.
void TSettingForm::PlaceByOwner()
{
    if (const QWidget *owner = parentWidget())
        PlaceWindow(this, owner);
}

// A refused setting keeps the window open for correction.
void TSettingForm::TSetSerialFrame1Button1Click()
{
    const std::optional<TSerialSettings> settings = TSetSerialFrame1->TakeSettings();
    if (!settings)
        return;
    hide();
    // Line_ is a QPointer and turns null when the line is destroyed, so the button then only hides
    // the window.
    if (Line_)
        Line_->Apply(*settings);
}

void TSettingForm::TSetSerialFrame1Button2Click()
{
    // The boxes outlive the hiding, so without this the abandoned entries would show again next
    // time.
    if (Line_)
        TSetSerialFrame1->ShowSettings(Line_->Settings());
    hide();
}
