#include "serial/Setting.h"

#include "common/ScreenPlacement.h"
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

TSettingForm::TSettingForm(QWidget *Owner) : QWidget(Owner, Qt::Dialog)
{
    setWindowTitle(QStringLiteral("シリアルポート"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    resize(196, 348);

    TSetSerialFrame1 = new TSetSerialFrame(this);
    TSetSerialFrame1->move(8, 8);

    // The window's handlers take the place of the frame's own.
    QObject::disconnect(TSetSerialFrame1->Button1, &QPushButton::clicked, TSetSerialFrame1,
                        &TSetSerialFrame::Button1Click);
    QObject::disconnect(TSetSerialFrame1->Button2, &QPushButton::clicked, TSetSerialFrame1,
                        &TSetSerialFrame::Button2Click);
    connect(TSetSerialFrame1->Button1, &QPushButton::clicked, this, &TSettingForm::TSetSerialFrame1Button1Click);
    connect(TSetSerialFrame1->Button2, &QPushButton::clicked, this, &TSettingForm::TSetSerialFrame1Button2Click);
    TSetSerialFrame1->CommX1->SetOnReceive([this](TCustomCommX *Sender, int32_t ReceiveSize) {
        TSetSerialFrame1CommX1Receive(Sender, ReceiveSize);
    });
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

void TSettingForm::TSetSerialFrame1Button1Click()
{
    if (!TSetSerialFrame1->Button1Click())
        return; // a refused setting keeps the window open for correction
    hide();
    if (AppliedHandler_)
        AppliedHandler_();
}

void TSettingForm::TSetSerialFrame1Button2Click()
{
    TSetSerialFrame1->Button2Click();
    hide();
}

void TSettingForm::TSetSerialFrame1CommX1Receive(TCustomCommX *Sender, int32_t ReceiveSize)
{
    if (ReceiveSize <= 0)
        return;
    QByteArray buffer(ReceiveSize, '\0');
    const int32_t got = Sender->ReadBytes(buffer.data(), ReceiveSize);
    if (got <= 0)
        return;
    Lines_.feed(QByteArrayView(buffer.constData(), qMin(got, ReceiveSize)), [this](const QByteArray &line) {
        if (LineHandler_)
            LineHandler_(line);
    });
}
