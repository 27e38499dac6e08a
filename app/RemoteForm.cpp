// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RemoteForm.h"

#include "core/PanelCore.h"
#include "servers/Servers.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

// Builds the remote page's window and keeps it in step with the core's settings and the servers'
// state. The constructor creates the widgets, connects them and fills them once; ShowSettings and
// ShowServer run again at each showing, while ShowCode and ShowPaired follow the servers' signals.
// ApplyClick goes the other way, from the fields to the servers and then, with the outcome, to the
// core. NewCodeClick and RevokeClick only call the servers and redraw nothing themselves.
// m_codeTimer repaints the countdown while there is a code.
TRemoteForm::TRemoteForm(TPanelCore &core, TServers &servers, QWidget *parent)
    : QWidget(parent, Qt::Window), m_core(core), m_servers(servers), m_codeTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("RemoteForm"));
    setWindowTitle(tr("リモート操作"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    EnabledBox = new QCheckBox(tr("リモート操作のページを開く"), this);
    EnabledBox->setObjectName(QStringLiteral("EnabledBox"));
    AddressEdit = new QLineEdit(this);
    AddressEdit->setObjectName(QStringLiteral("AddressEdit"));
    PortEdit = new QSpinBox(this);
    PortEdit->setObjectName(QStringLiteral("PortEdit"));
    PortEdit->setRange(1, 65535);
    form->addRow(EnabledBox);
    form->addRow(tr("アドレス"), AddressEdit);
    form->addRow(tr("ポート"), PortEdit);
    layout->addLayout(form);
    WarningLabel = new QLabel(tr("このアドレスでは、同じネットワークの他の機器からもページに届きます。"
                                 "HTTPSで暗号化し、ペアリングした機器だけを通しますが、"
                                 "信頼できる家庭内のネットワークでだけ使ってください。"),
                              this);
    WarningLabel->setObjectName(QStringLiteral("WarningLabel"));
    WarningLabel->setWordWrap(true);
    WarningLabel->setStyleSheet(QStringLiteral("color: #b00000;"));
    layout->addWidget(WarningLabel);
    ApplyButton = new QPushButton(tr("適用"), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    layout->addWidget(ApplyButton);
    ProblemLabel = new QLabel(this);
    ProblemLabel->setWordWrap(true);
    UrlLabel = new QLabel(this);
    UrlLabel->setObjectName(QStringLiteral("UrlLabel"));
    UrlLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FingerprintLabel = new QLabel(this);
    FingerprintLabel->setObjectName(QStringLiteral("FingerprintLabel"));
    FingerprintLabel->setWordWrap(true);
    FingerprintLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(ProblemLabel);
    layout->addWidget(UrlLabel);
    layout->addWidget(FingerprintLabel);

    auto *codeRow = new QHBoxLayout;
    CodeLabel = new QLabel(this);
    CodeLabel->setObjectName(QStringLiteral("CodeLabel"));
    QFont big = CodeLabel->font();
    big.setPointSize(big.pointSize() * 2);
    CodeLabel->setFont(big);
    CodeButton = new QPushButton(tr("ペアリングコードを表示"), this);
    CodeButton->setObjectName(QStringLiteral("CodeButton"));
    codeRow->addWidget(CodeLabel, 1);
    codeRow->addWidget(CodeButton);
    layout->addLayout(codeRow);
    layout->addWidget(new QLabel(tr("ペアリングした機器"), this));
    PairedList = new QListWidget(this);
    PairedList->setObjectName(QStringLiteral("PairedList"));
    layout->addWidget(PairedList);
    RevokeButton = new QPushButton(tr("選んだ機器の許可を取り消す"), this);
    RevokeButton->setObjectName(QStringLiteral("RevokeButton"));
    layout->addWidget(RevokeButton);

    // textChanged fires for typing and for setText alike, so the warning follows the field before
    // anything is applied.
    connect(AddressEdit, &QLineEdit::textChanged, this, &TRemoteForm::ShowWarning);
    connect(ApplyButton, &QPushButton::clicked, this, &TRemoteForm::ApplyClick);
    connect(CodeButton, &QPushButton::clicked, this, &TRemoteForm::NewCodeClick);
    connect(RevokeButton, &QPushButton::clicked, this, &TRemoteForm::RevokeClick);
    connect(&m_servers, &TServers::CodeChanged, this, &TRemoteForm::ShowCode);
    connect(&m_servers, &TServers::PairedChanged, this, &TRemoteForm::ShowPaired);
    connect(m_codeTimer, &QTimer::timeout, this, &TRemoteForm::ShowCode);
    // Only the interval is set here; ShowCode starts and stops the timer as codes come and go.
    m_codeTimer->setInterval(1000);
    ShowSettings();
    ShowServer();
    ShowCode();
    ShowPaired();
}

// Fields edited but not applied are replaced by the core's settings whenever the window is shown.
void TRemoteForm::showEvent(QShowEvent *event)
{
    ShowSettings();
    ShowServer();
    QWidget::showEvent(event);
}

void TRemoteForm::ShowSettings()
{
    const TRemoteSettings &settings = m_core.RemoteSettings();
    EnabledBox->setChecked(settings.Enabled);
    AddressEdit->setText(QString::fromLatin1(settings.Address));
    PortEdit->setValue(settings.Port);
    // Called directly because setText emits no textChanged when the text stays the same, as with
    // an empty address in the new, empty field.
    ShowWarning();
}

void TRemoteForm::ShowWarning()
{
    WarningLabel->setVisible(!m_servers.IsLoopback(AddressEdit->text()));
}

void TRemoteForm::ShowServer()
{
    UrlLabel->setText(m_servers.IsListening(TServers::TServer::Remote) ? tr("ページ: %1").arg(m_servers.Url())
                                                                       : tr("ページは閉じています"));
    const QString fingerprint = m_servers.Fingerprint();
    // The caption is set even for an empty fingerprint, so the label has to be hidden in that
    // case.
    FingerprintLabel->setVisible(!fingerprint.isEmpty());
    FingerprintLabel->setText(tr("証明書の指紋 (SHA-256): %1").arg(fingerprint));
}

// The servers try the settings first and the core gets the result, so a page that could not be
// opened is stored as off. Address and port are stored as entered even then: if port 8443 cannot
// be opened, the core gets Enabled false with port 8443, and the box is unchecked to match.
bool TRemoteForm::ApplyClick()
{
    TRemoteSettings settings;
    settings.Enabled = EnabledBox->isChecked();
    // Surrounding blanks, easily pasted along, are cut off. The bytes are Latin-1 because
    // ShowSettings reads them back as such.
    settings.Address = AddressEdit->text().trimmed().toLatin1();
    settings.Port = PortEdit->value();
    QString error;
    const bool ok = m_servers.ApplyRemote(settings, &error);
    if (!ok)
        settings.Enabled = false;
    m_core.SetRemoteSettings(settings);
    ProblemLabel->setText(ok ? QString() : tr("リモート操作のページを開けません: %1").arg(error));
    EnabledBox->setChecked(settings.Enabled);
    ShowServer();
    return ok;
}

void TRemoteForm::NewCodeClick()
{
    m_servers.NewCode();
}

// Runs from the servers' signal, from the timer and from the constructor. It draws the present
// state from scratch, so it does not matter which of them called.
void TRemoteForm::ShowCode()
{
    const std::optional<QString> code = m_servers.Code();
    if (!code) {
        // With no code there is nothing to count down, so the tick stops until CodeChanged brings
        // ShowCode back.
        m_codeTimer->stop();
        CodeLabel->setText(QStringLiteral("------"));
        return;
    }
    // Starting a running timer would begin its second anew, so it is started only when idle.
    if (!m_codeTimer->isActive())
        m_codeTimer->start();
    // Rounded up to whole seconds: 4200 ms shows 5 and 1 ms still shows 1, so 0 does not appear
    // while time is left.
    CodeLabel->setText(tr("%1（あと%2秒）").arg(*code).arg((m_servers.CodeMsLeft() + 999) / 1000));
}

void TRemoteForm::ShowPaired()
{
    PairedList->clear();
    for (const TServers::TPaired &paired : m_servers.Paired()) {
        // Constructing the item with PairedList as parent appends it and makes the list its owner,
        // so clear() above deletes it at the next refill.
        auto *item = new QListWidgetItem(
            paired.Since.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm  ")) + paired.Name, PairedList);
        // The hash is what RevokeClick passes on; the visible text, a time and a name, need not be
        // unique.
        item->setData(Qt::UserRole, paired.Hash);
    }
}

void TRemoteForm::RevokeClick()
{
    // currentItem() is null when no row is current, and the click then does nothing.
    if (QListWidgetItem *item = PairedList->currentItem())
        m_servers.Revoke(item->data(Qt::UserRole).toByteArray());
}
