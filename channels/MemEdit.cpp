// SPDX-License-Identifier: GPL-3.0-or-later
#include "channels/MemEdit.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// Adds an export button and file import and export to the name=value editor window. The export
// button and a double click go through Run to the model, while the file handlers ask for a path
// and pass it on with the index of the chosen filter. An import ends later, in its callback, so
// m_importing and the disabled button cover the time between; an export gives its outcome at once.
// The export button is visible only in export mode, so a change of that mode is followed by
// ShowExtraState.
TMemEditForm::TMemEditForm(QWidget *parent)
    : TNameValueEditorForm(std::make_unique<TMemEditModel>(),
                           {QStringLiteral("TMemEditForm"), tr("メモリー編集"), EditorLabel::Frequency, false},
                           parent),
      m_model(static_cast<TMemEditModel &>(EditorModel()))
{
    ExportButton = new QPushButton(this);
    ExportButton->setObjectName(QStringLiteral("ExportButton"));
    ExportButton->setText(tr("エクスポート"));
    ButtonColumn()->addWidget(ExportButton);
    connect(ExportButton, &QPushButton::clicked, this, &TMemEditForm::ExportButtonClick);
    connect(ListBox1, &QAbstractItemView::doubleClicked, this, &TMemEditForm::ListBox1DblClick);

    auto *files = new QHBoxLayout;
    ButtonColumn()->addLayout(files);
    ImportFileButton = new QPushButton(this);
    ImportFileButton->setObjectName(QStringLiteral("ImportFileButton"));
    ImportFileButton->setText(tr("読み込み..."));
    ExportFileButton = new QPushButton(this);
    ExportFileButton->setObjectName(QStringLiteral("ExportFileButton"));
    ExportFileButton->setText(tr("書き出し..."));
    files->addWidget(ImportFileButton);
    files->addWidget(ExportFileButton);
    connect(ImportFileButton, &QPushButton::clicked, this, &TMemEditForm::ImportFileButtonClick);
    connect(ExportFileButton, &QPushButton::clicked, this, &TMemEditForm::ExportFileButtonClick);
    // The base constructor's ShowState cannot reach this class's ShowExtraState, since this part
    // of the object does not exist yet, so the button's first visibility is set here.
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
    // Outside export mode the model's ExportEntry returns at once, so a double click then copies
    // nothing.
    Run([this] { m_model.ExportEntry(); });
}

void TMemEditForm::ImportFileButtonClick()
{
    if (!m_fileActions.Import)
        return;
    QString filter;
    const QString path = QFileDialog::getOpenFileName(this, tr("メモリーの読み込み"), m_fileFolder,
                                                      m_fileActions.Filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    // Both dialogs share this folder; a cancelled one leaves it as it was.
    m_fileFolder = QFileInfo(path).absolutePath();
    ImportFile(path, FilterIndex(filter));
}

void TMemEditForm::ExportFileButtonClick()
{
    if (!m_fileActions.Export)
        return;
    // The preselected filter and the name proposed below both use index 0, so they agree when the
    // dialog opens.
    QString filter = m_fileActions.Filters.value(0);
    const QString proposed = m_fileActions.ProposedName ? m_fileActions.ProposedName(0) : QString();
    const QString start = m_fileFolder.isEmpty() ? proposed : m_fileFolder + u'/' + proposed;
    const QString path = QFileDialog::getSaveFileName(this, tr("メモリーの書き出し"), start,
                                                      m_fileActions.Filters.join(QStringLiteral(";;")), &filter);
    if (path.isEmpty())
        return;
    m_fileFolder = QFileInfo(path).absolutePath();
    ExportFile(path, FilterIndex(filter));
}

int TMemEditForm::FilterIndex(const QString &filter) const
{
    // indexOf gives -1 for a text not in the list, which max turns into 0: the third filter gives
    // 2, an unknown one 0.
    return int(std::max<qsizetype>(0, m_fileActions.Filters.indexOf(filter)));
}

void TMemEditForm::ImportFile(const QString &path, int filter)
{
    // Callers can come here without the button, so the flag, not the disabled button, keeps a
    // second import from starting.
    if (!m_fileActions.Import || m_importing)
        return;
    m_importing = true;
    ImportFileButton->setEnabled(false);
    m_fileActions.Import(path, filter, this, [this](const QString &report) {
        m_importing = false;
        ImportFileButton->setEnabled(true);
        if (m_reportSink)
            m_reportSink(report);
        else
            ShowReport(report);
    });
}

void TMemEditForm::ExportFile(const QString &path, int filter)
{
    if (!m_fileActions.Export)
        return;
    const QString problem = m_fileActions.Export(path, filter);
    if (!problem.isEmpty() && MessageSink())
        MessageSink()(problem);
}

// The report's first paragraph in the box, the rows after it in its details,
// so a long list scrolls instead of outgrowing the screen. The report comes
// when a file has been read, not from the user's click: the box is not modal.
void TMemEditForm::ShowReport(const QString &text)
{
    // For "Done\n\nrow 1" paragraph is 4: the box shows "Done" and its details start at 6 with
    // "row 1". Without a blank line the whole text is shown and no details are set.
    const qsizetype paragraph = text.indexOf(QStringLiteral("\n\n"));
    auto *box = new QMessageBox(QMessageBox::Information, windowTitle(), paragraph < 0 ? text : text.left(paragraph),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ImportReport"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    if (paragraph >= 0)
        box->setDetailedText(text.mid(paragraph + 2));
    box->show();
}

void TMemEditForm::ShowExtraState()
{
    ExportButton->setVisible(m_model.ExportMode());
}

void TMemEditForm::RunClose()
{
    // The model leaves export mode first, so the button is hidden and Closed is sent with the mode
    // already off.
    m_model.Close();
    ShowExtraState();
    emit Closed();
}
