// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote page's window ("リモート操作..."): the server on or off with
// its address and port (a warning for any address but loopback), the page's
// address and, over HTTPS, the certificate's fingerprint; the pairing code
// with the time it has left; the paired browsers, each of which can be
// revoked. The settings are the core's; the servers apply them.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;
class TPanelCore;
class TServers;

class TRemoteForm : public QWidget {
    Q_OBJECT
public:
    TRemoteForm(TPanelCore &core, TServers &servers, QWidget *parent = nullptr);

    // Applies the fields; false, with the reason shown, when the server
    // cannot listen so (then it is off).
    bool ApplyClick();
    void NewCodeClick();
    void RevokeClick();

    QCheckBox *EnabledBox = nullptr;
    QLineEdit *AddressEdit = nullptr;
    QSpinBox *PortEdit = nullptr;
    QLabel *WarningLabel = nullptr;
    QLabel *UrlLabel = nullptr;
    QLabel *FingerprintLabel = nullptr;
    QLabel *ProblemLabel = nullptr;
    QLabel *CodeLabel = nullptr;
    QPushButton *ApplyButton = nullptr;
    QPushButton *CodeButton = nullptr;
    QListWidget *PairedList = nullptr;
    QPushButton *RevokeButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowSettings();
    void ShowServer();
    void ShowWarning();
    void ShowCode();
    void ShowPaired();

    TPanelCore &m_core;
    TServers &m_servers;
    QTimer *m_codeTimer = nullptr;
};
