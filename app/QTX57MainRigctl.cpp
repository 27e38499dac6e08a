// The rigctld-compatible server on the main window: its settings (section
// "RIGCTLD" of the settings file), the checkable menu item at the end of the
// popup menu, and the report of a port that cannot be had: a box when the
// user switched it on, stderr at start.
#include "app/QTX57Main.h"

#include "app/CoreRigctlPanel.h"
#include "rigctl/RigctlServer.h"
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <cstdio>

namespace {
const QString kCannotListen = QStringLiteral("rigctld互換サーバーを開始できません");
} // namespace

void TQTX57MainForm::BuildRigctl()
{
    m_rigctlPanel = std::make_unique<TCoreRigctlPanel>(m_core);
    m_rigctlServer = new TRigctlServer(*m_rigctlPanel, this);
    N10 = PopupMenu1->addSeparator();
    N10->setObjectName(QStringLiteral("N10"));
    N11 = PopupMenu1->addAction(QString());
    N11->setObjectName(QStringLiteral("N11"));
    N11->setCheckable(true);
    connect(N11, &QAction::triggered, this, &TQTX57MainForm::N11Click);
}

// Listens as the settings say; false, with the reason, when the port or the
// address cannot be had.
bool TQTX57MainForm::ApplyRigctl(QString *error)
{
    const bool ok = m_rigctlServer->Apply(m_rigctlSettings, error);
    N11->setChecked(m_rigctlServer->IsListening());
    N11->setText(QStringLiteral("rigctld互換サーバー (%1:%2)")
                     .arg(QString::fromLatin1(m_rigctlSettings.Address))
                     .arg(m_rigctlSettings.Port));
    return ok;
}

// At start: a failure is said once on stderr, and the setting stays as the
// user made it.
void TQTX57MainForm::StartRigctl()
{
    QString error;
    if (!ApplyRigctl(&error))
        std::fprintf(stderr, "%s: %s\n", qPrintable(kCannotListen), qPrintable(error));
}

void TQTX57MainForm::N11Click()
{
    m_rigctlSettings.Enabled = N11->isChecked();
    QString error;
    if (ApplyRigctl(&error))
        return;
    m_rigctlSettings.Enabled = false;
    N11->setChecked(false);
    QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), kCannotListen + QLatin1Char('\n') + error);
}
