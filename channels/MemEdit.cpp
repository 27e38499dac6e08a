#include "channels/MemEdit.h"

#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

TMemEditForm::TMemEditForm(QWidget *parent)
    : TNameValueEditorForm(std::make_unique<TMemEditModel>(),
                           {QStringLiteral("TMemEditForm"), QStringLiteral("メモリー編集"), EditorLabel::Frequency, false},
                           parent),
      m_model(static_cast<TMemEditModel &>(EditorModel()))
{
    ExportButton = new QPushButton(this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->setText(QStringLiteral("エクスポート"));
    ButtonColumn()->addWidget(ExportButton);
    connect(ExportButton, &QPushButton::clicked, this, &TMemEditForm::ExportButtonClick);
    connect(ListBox1, &QAbstractItemView::doubleClicked, this, &TMemEditForm::ListBox1DblClick);
    ShowExtraState();
}

void TMemEditForm::SetExportMode(bool on)
{
    m_model.SetExportMode(on);
    ShowExtraState();
}

void TMemEditForm::ExportButtonClick()
{
    Run([this] { m_model.ExportEntry(); });
}

void TMemEditForm::ListBox1DblClick()
{
    Run([this] { m_model.ExportEntry(); });
}

void TMemEditForm::ShowExtraState()
{
    ExportButton->setVisible(m_model.ExportMode());
}

void TMemEditForm::RunClose()
{
    const TComboRefill refill = m_model.Close();
    ShowExtraState();
    emit Closed(refill.Items);
}
