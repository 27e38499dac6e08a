// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/Scan.h"

#include <QLayout>

TSCANForm::TSCANForm(QWidget *parent)
    : TNameValueEditorForm(std::make_unique<TScanEditModel>(),
                           {QStringLiteral("TSCANForm"), tr("スキャン・データの設定"), EditorLabel::Start, true},
                           parent),
      m_model(static_cast<TScanEditModel &>(EditorModel()))
{
    // A fixed dialog border: the size the controls ask for, not resizable.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TSCANForm::RunClose()
{
    emit Closed(m_model.Close(m_comboIndex ? m_comboIndex() : -1));
}
