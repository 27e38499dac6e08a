// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogForm.h"

#include "app/ConfirmBox.h"
#include "app/LogEntryForm.h"
#include "common/AtomicSave.h"
#include "common/Receiver.h"
#include "core/PanelCore.h"
#include "log/Adif.h"
#include "log/BroadcastBands.h"
#include "log/LogCsv.h"
#include "log/LogModel.h"
#include "log/ReceptionLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shows the reception log in a grid and acts on the chosen entry or on the filtered set. The
// filter controls are read in one place, Filter(), which feeds both the grid's model and the
// exports. Changes to the log are made through m_log, while the model supplies the rows, the count
// and the entry behind a row. Outcomes of actions go to MessageLabel through Say; lasting trouble
// with the log goes to ProblemLabel through ShowProblem, which also enables or disables the
// buttons that change the log. File choice and the delete question are replaceable functions, so
// the handlers run without dialogs when others are set.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// A cancelled dialog gives an empty string, which the click handlers take as "do nothing". A
// replacement set with SetFileChooser has to keep to that.
QString DefaultChooser(QWidget *parent, bool save, const QString &filter)
{
    return save ? QFileDialog::getSaveFileName(parent, QString(), QString(), filter)
                : QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

} // namespace

// The order matters: BuildControls needs the model for the grid and the window title for the
// grid's accessible name, and the slots connected after it write to labels that it creates.
TLogForm::TLogForm(TReceptionLog &log, TPanelCore &core, QWidget *parent)
    : QWidget(parent)
    , m_log(log)
    , m_core(core)
    , m_chooseFile(DefaultChooser)
{
    setObjectName(QStringLiteral("LogForm"));
    setWindowTitle(tr("受信ログ"));
    // The title is read when the question is asked, not when the function is stored.
    m_ask = [this](const QString &text) { return AskYesNo(this, text, windowTitle()); };
    m_model = new TLogModel(m_log, this);
    BuildControls();
    connect(m_model, &TLogModel::Reloaded, this, &TLogForm::ShowCount);
    connect(m_model, &TLogModel::Reloaded, this, [this] { ShowProblem(m_log.Problem()); });
    connect(m_model, &TLogModel::Counted, this, &TLogForm::ShowCount);
    connect(&m_log, &TReceptionLog::ProblemChanged, this, &TLogForm::ShowProblem);
    // Anything signalled before the connections above was missed, so the labels are filled once by
    // hand.
    ShowCount();
    ShowProblem(m_log.Problem());
    resize(900, 480);
}

TLogForm::~TLogForm() = default;

// The filter signals are connected last, so setting up the boxes and dates does not run
// FilterChange on a half-built window.
void TLogForm::BuildControls()
{
    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    FilterEdit->setPlaceholderText(tr("局・言語・対象・国・SINPO・備考で絞り込み"));
    FilterEdit->setClearButtonEnabled(true);
    BandBox = new QComboBox(this);
    BandBox->setObjectName(QStringLiteral("BandBox"));
    // The data is an index into kBands, with -1 for no band limit; Filter() relies on this.
    BandBox->addItem(tr("全バンド"), -1);
    for (size_t i = 0; i < broadcastbands::kBands.size(); ++i)
        BandBox->addItem(QLatin1String(broadcastbands::kBands[i].Name), int(i));
    // The days are in UTC, like the entries' times. The range offered is the last 30 days, but it
    // has no effect until a box is ticked.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    FromCheck = new QCheckBox(tr("から"), this);
    FromCheck->setObjectName(QStringLiteral("FromCheck"));
    FromEdit = new QDateEdit(today.addDays(-30), this);
    FromEdit->setObjectName(QStringLiteral("FromEdit"));
    FromEdit->setCalendarPopup(true);
    FromEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ToCheck = new QCheckBox(tr("まで"), this);
    ToCheck->setObjectName(QStringLiteral("ToCheck"));
    ToEdit = new QDateEdit(today, this);
    ToEdit->setObjectName(QStringLiteral("ToEdit"));
    ToEdit->setCalendarPopup(true);
    ToEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    CountLabel = new QLabel(this);
    CountLabel->setObjectName(QStringLiteral("CountLabel"));

    LogGrid = new QTableView(this);
    LogGrid->setObjectName(QStringLiteral("LogGrid"));
    LogGrid->setModel(m_model);
    LogGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    LogGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    LogGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LogGrid->setSortingEnabled(true);
    // Newest first until the user sorts: no column shows an arrow.
    LogGrid->horizontalHeader()->setSortIndicatorShown(false);
    // Section -1 means sorted by no column, which leaves the order to the model.
    LogGrid->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
    LogGrid->horizontalHeader()->setStretchLastSection(true);
    LogGrid->verticalHeader()->hide();
    LogGrid->verticalHeader()->setDefaultSectionSize(LogGrid->fontMetrics().height() + 6);
    // Lets eventFilter see Enter and Delete before the grid handles them.
    LogGrid->installEventFilter(this);
    // Connected after the reset to -1 above; the other way round, that reset would already turn
    // the arrow on.
    connect(LogGrid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this] { LogGrid->horizontalHeader()->setSortIndicatorShown(true); });

    EditButton = MakeButton(this, "EditButton", tr("編集"));
    DeleteButton = MakeButton(this, "DeleteButton", tr("削除"));
    CopyButton = MakeButton(this, "CopyButton", tr("受信報告をコピー"));
    ExportAdifButton = MakeButton(this, "ExportAdifButton", tr("ADIF に書き出す"));
    ExportCsvButton = MakeButton(this, "ExportCsvButton", tr("CSV に書き出す"));
    ImportButton = MakeButton(this, "ImportButton", tr("読み込む"));
    ExportAdifButton->setToolTip(tr("絞り込んだ記録を書き出します"));
    ExportCsvButton->setToolTip(ExportAdifButton->toolTip());
    ImportButton->setToolTip(tr("ADIF (.adi) か CSV のファイルから記録を加えます"));
    ProblemLabel = new QLabel(this);
    ProblemLabel->setObjectName(QStringLiteral("ProblemLabel"));
    ProblemLabel->setWordWrap(true);
    ProblemLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ProblemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    FilterEdit->setAccessibleName(tr("絞り込み"));
    BandBox->setAccessibleName(tr("バンド"));
    FromEdit->setAccessibleName(tr("この日から (UTC)"));
    ToEdit->setAccessibleName(tr("この日まで (UTC)"));
    LogGrid->setAccessibleName(windowTitle());

    auto *filters = new QHBoxLayout;
    filters->addWidget(FilterEdit, 1);
    filters->addWidget(BandBox);
    filters->addWidget(FromCheck);
    filters->addWidget(FromEdit);
    filters->addWidget(ToCheck);
    filters->addWidget(ToEdit);
    filters->addWidget(CountLabel);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {EditButton, DeleteButton, CopyButton})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton *button : {ImportButton, ExportAdifButton, ExportCsvButton})
        buttons->addWidget(button);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(ProblemLabel);
    layout->addWidget(LogGrid, 1);
    layout->addLayout(buttons);
    layout->addWidget(MessageLabel);

    // Typing is taken once it pauses: each query reads every entry.
    m_filterTimer = new QTimer(this);
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(kFilterPauseMs);
    connect(m_filterTimer, &QTimer::timeout, this, &TLogForm::FilterChange);
    // Each change restarts the timer, so three letters typed 100 ms apart cause one query, 250 ms
    // after the last.
    connect(FilterEdit, &QLineEdit::textChanged, m_filterTimer, qOverload<>(&QTimer::start));
    connect(BandBox, &QComboBox::currentIndexChanged, this, &TLogForm::FilterChange);
    connect(FromCheck, &QCheckBox::toggled, this, &TLogForm::FilterChange);
    connect(ToCheck, &QCheckBox::toggled, this, &TLogForm::FilterChange);
    connect(FromEdit, &QDateEdit::dateChanged, this, &TLogForm::FilterChange);
    connect(ToEdit, &QDateEdit::dateChanged, this, &TLogForm::FilterChange);
    connect(LogGrid, &QTableView::doubleClicked, this, &TLogForm::LogGridActivate);
    connect(EditButton, &QPushButton::clicked, this, &TLogForm::EditButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TLogForm::DeleteButtonClick);
    connect(CopyButton, &QPushButton::clicked, this, &TLogForm::CopyButtonClick);
    connect(ExportAdifButton, &QPushButton::clicked, this, &TLogForm::ExportAdifButtonClick);
    connect(ExportCsvButton, &QPushButton::clicked, this, &TLogForm::ExportCsvButtonClick);
    connect(ImportButton, &QPushButton::clicked, this, &TLogForm::ImportButtonClick);
}

// The log is read again before the window appears, so the rows are current when it is seen.
void TLogForm::ShowLog()
{
    m_model->Reload();
    ShowProblem(m_log.Problem());
    // show() alone would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// Reads the controls as they stand now, including text whose pause has not run out yet. A part
// that is not set stays empty in the filter and does not narrow the rows.
TLogFilter TLogForm::Filter() const
{
    TLogFilter filter;
    filter.Text = FilterEdit->text();
    const int band = BandBox->currentData().toInt();
    if (band >= 0 && band < int(broadcastbands::kBands.size()))
        filter.Band = std::pair(broadcastbands::kBands[size_t(band)].Low, broadcastbands::kBands[size_t(band)].High);
    if (FromCheck->isChecked())
        filter.From = FromEdit->date();
    if (ToCheck->isChecked())
        filter.To = ToEdit->date();
    return filter;
}

void TLogForm::FilterChange()
{
    // Filter() already takes in the typed text, so a pause still running, for example when the
    // band changes in the middle of typing, would only repeat the same query.
    m_filterTimer->stop();
    m_model->SetFilter(Filter());
}

// While the model is still counting, the label gives the rows it has so far as "at least that
// many". Once that is over, a negative count means there is none to show, and the label is
// emptied.
void TLogForm::ShowCount()
{
    const int count = m_model->MatchCount();
    if (m_model->Counting())
        CountLabel->setText(tr("%n 件以上", nullptr, m_model->rowCount()));
    else
        CountLabel->setText(count < 0 ? QString() : tr("%n 件", nullptr, count));
}

void TLogForm::ShowProblem(const QString &logProblem)
{
    // The log's own problem goes first; the model's read problem shows only when the log reports
    // none.
    const QString problem = logProblem.isEmpty() ? m_model->ReadProblem() : logProblem;
    ProblemLabel->setText(problem);
    ProblemLabel->setVisible(!problem.isEmpty());
    const bool writable = m_log.Writable();
    // Only the buttons that change the log follow Writable(). Copying and exporting just read, so
    // they stay enabled for a read-only log.
    for (QPushButton *button : {EditButton, DeleteButton, ImportButton})
        button->setEnabled(writable);
}

void TLogForm::Say(const QString &text)
{
    MessageLabel->setText(text);
}

// The grid can keep a current cell after its selection is cleared, so both are checked. The result
// is -1 when no row is selected; callers hand it to EntryAt and treat a missing entry as nothing
// chosen.
int TLogForm::CurrentRow() const
{
    const QModelIndex current = LogGrid->currentIndex();
    return current.isValid() && LogGrid->selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
}

// Starts from the panel's present tuning and overwrites what the entry knows. An entry with a
// frequency and mode but a bandwidth of -1 thus changes the first two and keeps the panel's
// bandwidth.
void TLogForm::LogGridActivate(const QModelIndex &index)
{
    const std::optional<TLogEntry> entry = m_model->EntryAt(index.row());
    if (!entry)
        return;
    // Checked before the core is asked, as a log may hold entries the receiver cannot tune to.
    // Both limits are themselves allowed.
    if (entry->Hertz < receiver::MinFrequency || entry->Hertz > receiver::MaxFrequency) {
        Say(tr("受信できる範囲 (10kHz～30MHz) の外です"));
        return;
    }
    // A part the entry lacks stays as the panel has it.
    PanelTuning tuning = m_core.Tuning();
    tuning.Frequency = entry->Hertz;
    if (entry->Mode >= 0)
        tuning.Mode = entry->Mode;
    if (entry->Bandwidth >= 0)
        tuning.Bandwidth = entry->Bandwidth;
    // Sent and Taken both count as tuned for the user; the other results each say why nothing was
    // tuned.
    switch (m_core.RequestTuning(tuning)) {
    case TPanelCore::TRequestResult::Sent:
    case TPanelCore::TRequestResult::Taken:
        Say(tr("%1 kHz に同調しました").arg(logentry::KilohertzText(entry->Hertz)));
        break;
    case TPanelCore::TRequestResult::NotConnected:
        Say(tr("QTX-57Aに接続していません"));
        break;
    case TPanelCore::TRequestResult::Unframable:
        Say(tr("この設定には同調できません"));
        break;
    case TPanelCore::TRequestResult::Stalled:
        Say(tr("回線が送れない状態です (同調は送られませんでした)"));
        break;
    }
}

// Returning true keeps the key from the grid's own handling. Enter without a current cell, and
// other keys, go on to the base class.
bool TLogForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == LogGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && LogGrid->currentIndex().isValid()) {
            LogGridActivate(LogGrid->currentIndex());
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteButtonClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TLogForm::EditButtonClick()
{
    const std::optional<TLogEntry> entry = m_model->EntryAt(CurrentRow());
    if (!entry) {
        Say(tr("記録を選んでください"));
        return;
    }
    // Without a form from SetEntryForm the click has no effect.
    if (m_entryForm)
        m_entryForm->ShowEntry(*entry);
}

void TLogForm::DeleteButtonClick()
{
    // The row and a copy of the entry are taken before the removal, because the row number is
    // needed afterwards to place the selection and the entry to word the message.
    const int row = CurrentRow();
    const std::optional<TLogEntry> entry = m_model->EntryAt(row);
    if (!entry) {
        Say(tr("記録を選んでください"));
        return;
    }
    const QString what = QStringLiteral("%1 %2 kHz %3")
                             .arg(logentry::UtcText(entry->HeardUtc), logentry::KilohertzText(entry->Hertz),
                                  entry->Station);
    // Without a question function nothing is deleted.
    if (!m_ask || !m_ask(tr("この記録を削除しますか?\n%1").arg(what)))
        return;
    const FileResult removed = m_log.Remove(entry->Id);
    Say(removed ? tr("削除しました: %1").arg(what) : removed.message);
    // Keeps the selection in place, so the next entry moves up into it. Deleting the last of five
    // rows, row 4, leaves four, and min(4, 3) selects the new last row. This counts on the model
    // having dropped the row by now.
    if (removed && m_model->rowCount() > 0)
        LogGrid->selectRow(std::min(row, m_model->rowCount() - 1));
}

void TLogForm::CopyButtonClick()
{
    const std::optional<TLogEntry> entry = m_model->EntryAt(CurrentRow());
    if (!entry) {
        Say(tr("記録を選んでください"));
        return;
    }
    QApplication::clipboard()->setText(logentry::ReportText(*entry));
    Say(tr("受信報告をクリップボードにコピーしました"));
}

void TLogForm::ExportAdifButtonClick()
{
    const QString path = m_chooseFile(this, true, tr("ADIF (*.adi)"));
    if (!path.isEmpty())
        ExportTo(path, true);
}

void TLogForm::ExportCsvButtonClick()
{
    const QString path = m_chooseFile(this, true, tr("CSV (*.csv)"));
    if (!path.isEmpty())
        ExportTo(path, false);
}

// Takes the entries from the log itself rather than from the model, which may have fetched only
// part of the rows. The filter is read afresh, so text just typed counts even if the grid has not
// followed yet.
void TLogForm::ExportTo(const QString &path, bool adif)
{
    QString error;
    const QList<TLogEntry> entries = m_log.Entries(Filter(), &error);
    if (!error.isEmpty()) {
        Say(error); // nothing is written from a log that cannot be read whole
        return;
    }
    const QByteArray bytes =
        adif ? adif::Write(entries, QDateTime::currentDateTimeUtc()) : logcsv::Write(entries);
    const FileResult saved = SaveFileAtomically(path, bytes);
    Say(saved ? tr("%n 件を書き出しました: %1", nullptr, int(entries.size())).arg(path) : saved.message);
}

void TLogForm::ImportButtonClick()
{
    const QString path = m_chooseFile(this, false, tr("ADIF か CSV (*.adi *.adif *.csv);;すべてのファイル (*)"));
    if (!path.isEmpty())
        ImportFrom(path);
}

// Nothing reaches the log until the whole file has been read and parsed, so each early return
// leaves the log as it was.
void TLogForm::ImportFrom(const QString &path)
{
    QByteArray bytes;
    bool exists = false;
    const FileResult read = ReadWholeFile(path, bytes, &exists, kImportFileLimit);
    // A missing file is told apart from a failed read: the read succeeds with exists false and
    // brings no message, so one is made here.
    if (!read || !exists) {
        Say(read ? path + QStringLiteral(": ") + tr("ファイルがありません") : read.message);
        return;
    }
    QList<TLogEntry> entries;
    int skipped = 0;
    // Only a csv suffix, in any case, selects the CSV reader; every other name, also one without a
    // suffix, is read as ADIF. So "LOG.CSV" is CSV and "log.txt" is ADIF.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv")) {
        const logcsv::TRead csv = logcsv::Read(bytes);
        // Without the heading the columns cannot be told apart, so the import stops here instead
        // of counting each line as skipped.
        if (csv.NoHeader) {
            Say(path + QStringLiteral(": ") + tr("CSV の見出しに QSO_DATE の列がありません"));
            return;
        }
        entries = csv.Entries;
        skipped = csv.Skipped;
    } else {
        const adif::TRead adi = adif::Read(bytes);
        entries = adi.Entries;
        skipped = adi.Skipped;
    }
    TReceptionLog::TImported imported;
    const FileResult added = m_log.AddAll(entries, &imported);
    if (!added) {
        Say(added.message);
        return;
    }
    // Duplicates are counted by the log and unreadable records by the parser, so the two numbers
    // do not overlap.
    Say(tr("%1 件を加えました (すでにある %2 件、読めない %3 件は除きました)")
            .arg(imported.Added)
            .arg(imported.Duplicates)
            .arg(skipped));
}
