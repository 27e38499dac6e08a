// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/Setting.h"

#include "common/ScreenPlacement.h"
#include "serial/SerialLine.h"
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

TSettingForm::TSettingForm(TSerialLine *line, QWidget *Owner) : QWidget(Owner, Qt::Dialog), Line_(line)
{
    setWindowTitle(QStringLiteral("シリアルポート"));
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
    if (!event->spontaneous())
        FormShow();
}

void TSettingForm::FormShow()
{
    CentreOnOwner();
    TSetSerialFrame1->RefreshPortList();
    TSetSerialFrame1->update();
}

// Centred on the owner, then moved wholly onto the owner's screen. Until the
// window manager has framed this window, its frame is taken to be as thick as
// the owner's.
void TSettingForm::CentreOnOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return;
    const QWidget *ownerWindow = owner->window();
    const QRect ownerFrame = ownerWindow->frameGeometry();
    const QRect ownerClient = ownerWindow->geometry();
    QRect frame = frameGeometry();
    if (frame == geometry())
        frame = geometry().marginsAdded(QMargins(ownerClient.left() - ownerFrame.left(),
                                                 ownerClient.top() - ownerFrame.top(),
                                                 ownerFrame.right() - ownerClient.right(),
                                                 ownerFrame.bottom() - ownerClient.bottom()));
    frame.moveCenter(ownerFrame.center());
    if (const QScreen *screen = ownerWindow->screen())
        frame = PlaceInside(frame, screen->availableGeometry());
    move(frame.topLeft());
}

// A refused setting keeps the window open for correction.
void TSettingForm::TSetSerialFrame1Button1Click()
{
    const std::optional<TSerialSettings> settings = TSetSerialFrame1->TakeSettings();
    if (!settings)
        return;
    hide();
    if (Line_)
        Line_->Apply(*settings);
}

void TSettingForm::TSetSerialFrame1Button2Click()
{
    if (Line_)
        TSetSerialFrame1->ShowSettings(Line_->Settings());
    hide();
}
