// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScheduleForm.h"

#include "channels/EditorWidgets.h"
#include "common/Cp932.h"
#include "schedule/ScheduleModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

const QString TScheduleForm::kTitle = QStringLiteral("放送スケジュール");
const QString TScheduleForm::kOutOfRange = QStringLiteral("受信できる範囲 (10kHz～30MHz) の外です");
const QString TScheduleForm::kNotConnected = QStringLiteral("QTX-57Aに接続していません");
const QString TScheduleForm::kNoSchedule = QStringLiteral("スケジュールのファイルがありません (sked-*.csv)");
const QString TScheduleForm::kPublishedAt = QStringLiteral("http://www.eibispace.de/dx/");

namespace {

QString DefaultChooser(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, TScheduleForm::kTitle, QString(),
                                        QStringLiteral("EiBi (*.csv);;* (*)"));
}

// The message, and how many rows were passed over as out of range.
QString WithOutOfRange(QString text, int outOfRange)
{
    if (outOfRange)
        text += QStringLiteral("、") + TScheduleForm::kOutOfRange + QStringLiteral(": %1 件").arg(outOfRange);
    return text;
}

} // namespace

TScheduleForm::TScheduleForm(TScheduleModel &model, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(model), m_chooseFile(DefaultChooser),
      m_openLink([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("ScheduleForm"));
    setWindowTitle(kTitle);
    BuildControls();
    connect(FilterEdit, &QLineEdit::textChanged, &m_model, &TScheduleModel::SetTextFilter);
    connect(BandBox, &QComboBox::activated, this, &TScheduleForm::BandBoxSelect);
    connect(DialCheck, &QCheckBox::toggled, &m_model, &TScheduleModel::SetAtDial);
    connect(OpenButton, &QPushButton::clicked, this, &TScheduleForm::OpenButtonClick);
    connect(AddButton, &QPushButton::clicked, this, &TScheduleForm::AddButtonClick);
    connect(GroupButton, &QPushButton::clicked, this, &TScheduleForm::GroupButtonClick);
    connect(LogButton, &QPushButton::clicked, this, &TScheduleForm::LogButtonClick);
    connect(ScheduleGrid, &QTableView::doubleClicked, this, &TScheduleForm::ScheduleGridActivate);
    connect(&m_model, &TScheduleModel::Loaded, this, &TScheduleForm::ShowFile);
    connect(&m_model, &TScheduleModel::Refreshed, this, &TScheduleForm::ShowFile);
    connect(FileLabel, &QLabel::linkActivated, this, &TScheduleForm::FileLabelLinkActivated);
    connect(&m_model, &TScheduleModel::BandsChanged, this, &TScheduleForm::FillBandBox);
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TScheduleForm::KeepSelection);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TScheduleForm::RestoreSelection);
    ShowFile();
}

TScheduleForm::~TScheduleForm() = default;

void TScheduleForm::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    layout->addLayout(filters);
    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    FilterEdit->setPlaceholderText(QStringLiteral("絞り込み (放送局・言語・対象地域・国)"));
    FilterEdit->setAccessibleName(QStringLiteral("絞り込み"));
    FilterEdit->setClearButtonEnabled(true);
    filters->addWidget(FilterEdit, 1);
    BandBox = new QComboBox(this);
    BandBox->setObjectName(QStringLiteral("BandBox"));
    BandBox->setAccessibleName(QStringLiteral("バンド"));
    BandBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filters->addWidget(BandBox);
    DialCheck = new QCheckBox(QStringLiteral("ダイヤル付近"), this);
    DialCheck->setObjectName(QStringLiteral("DialCheck"));
    filters->addWidget(DialCheck);
    OpenButton = new QPushButton(QStringLiteral("ファイルを開く..."), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    filters->addWidget(OpenButton);

    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setTextFormat(Qt::RichText);
    FileLabel->setWordWrap(true);
    FileLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(FileLabel);

    ScheduleGrid = new QTableView(this);
    ScheduleGrid->setObjectName(QStringLiteral("ScheduleGrid"));
    ScheduleGrid->setAccessibleName(kTitle);
    ScheduleGrid->setModel(&m_model);
    ScheduleGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ScheduleGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ScheduleGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScheduleGrid->setWordWrap(false);
    ScheduleGrid->verticalHeader()->hide();
    ScheduleGrid->verticalHeader()->setDefaultSectionSize(ScheduleGrid->fontMetrics().height() + 6);
    ScheduleGrid->horizontalHeader()->setStretchLastSection(true);
    const int digit = ScheduleGrid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const std::array<int, TScheduleModel::ColumnCount> widths{8, 11, 7, 28, 6, 8, 5};
    for (int column = 0; column < TScheduleModel::ColumnCount; ++column)
        ScheduleGrid->setColumnWidth(column, widths[size_t(column)] * digit + 12);
    ScheduleGrid->installEventFilter(this);
    layout->addWidget(ScheduleGrid, 1);

    auto *actions = new QHBoxLayout;
    layout->addLayout(actions);
    AddButton = new QPushButton(QStringLiteral("メモリーに追加"), this);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    actions->addWidget(AddButton);
    GroupButton = new QPushButton(QStringLiteral("グループにする"), this);
    GroupButton->setObjectName(QStringLiteral("GroupButton"));
    actions->addWidget(GroupButton);
    LogButton = new QPushButton(tr("受信ログに記録"), this);
    LogButton->setObjectName(QStringLiteral("LogButton"));
    actions->addWidget(LogButton);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    actions->addWidget(MessageLabel, 1);
    resize(760, 420);
    FillBandBox();
}

void TScheduleForm::ShowSchedule()
{
    FillBandBox();
    m_model.Refresh();
    ShowEditorWindow(this); // a minimized window comes back too
}

void TScheduleForm::FillBandBox()
{
    const QByteArray chosen = m_model.Band();
    BandBox->clear();
    BandBox->addItem(QStringLiteral("すべてのバンド"));
    for (const QByteArray &name : m_model.BandNames())
        BandBox->addItem(cp932::toUnicode(name), name);
    const int found = chosen.isEmpty() ? 0 : BandBox->findData(chosen);
    BandBox->setCurrentIndex(std::max(found, 0));
    if (found < 0)
        m_model.SetBand({});
}

void TScheduleForm::BandBoxSelect(int index)
{
    m_model.SetBand(index > 0 ? BandBox->itemData(index).toByteArray() : QByteArray());
}

void TScheduleForm::ShowFile()
{
    const eibi::TSchedule &schedule = m_model.Schedule();
    if (m_model.FilePath().isEmpty()) {
        FileLabel->setText(NoScheduleText());
        FileLabel->setToolTip({});
        return;
    }
    QString text = QStringLiteral("%1: 放送 %2 件を読み込み、読めない行 %3 件")
                       .arg(QFileInfo(m_model.FilePath()).fileName())
                       .arg(schedule.Broadcasts.size())
                       .arg(schedule.Skipped);
    if (schedule.UnknownDays)
        text += tr("、曜日の書き方が分からない行 %1 件 (%2)")
                    .arg(schedule.UnknownDays)
                    .arg(schedule.UnknownForms.join(QStringLiteral(", ")));
    if (!m_model.InSeason())
        text += QLatin1Char('\n')
                + tr("このファイルは %1 の季節のものです。今は %2 です")
                      .arg(SeasonText(*m_model.FileSeason()), SeasonCode(SeasonAt(m_model.Now())));
    FileLabel->setText(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    FileLabel->setToolTip(m_model.FilePath());
}

// Where to put a file, each folder a link that opens it, and where the
// lists are published.
QString TScheduleForm::NoScheduleText() const
{
    QStringList folders;
    for (const QString &folder : m_model.Folders())
        folders.append(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                QDir::toNativeSeparators(folder).toHtmlEscaped()));
    QString text = kNoSchedule.toHtmlEscaped();
    if (!folders.isEmpty())
        text += QStringLiteral("<br>") + tr("EiBi の sked-b26.csv のようなファイルを次のフォルダーに置いてください: %1")
                                             .arg(folders.join(QStringLiteral("、")));
    text += QStringLiteral("<br>") + tr("リストは %1 で公開されています (季節ごとに一つ、自由に使えます)")
                                         .arg(QStringLiteral("<a href=\"%1\">%1</a>").arg(kPublishedAt));
    return text;
}

void TScheduleForm::FileLabelLinkActivated(const QString &link)
{
    m_openLink(QUrl(link));
}

void TScheduleForm::OpenButtonClick()
{
    const QString path = m_chooseFile(this);
    if (!path.isEmpty())
        OpenFile(path);
}

void TScheduleForm::OpenFile(const QString &path)
{
    if (!m_model.Load(path))
        Say(m_model.LoadError());
    else
        Say({});
}

void TScheduleForm::ScheduleGridActivate(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    switch (m_model.Tune(index.row())) {
    case TScheduleModel::TTune::OutOfRange:
        Say(kOutOfRange);
        break;
    case TScheduleModel::TTune::NotConnected:
        Say(kNotConnected);
        break;
    default:
        Say({});
        break;
    }
}

QList<int> TScheduleForm::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : ScheduleGrid->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TScheduleForm::KeepSelection()
{
    m_keptSelection.clear();
    for (const int row : SelectedRows())
        m_keptSelection.append(m_model.BroadcastIndex(row));
    const QModelIndex current = ScheduleGrid->currentIndex();
    m_keptCurrent = current.isValid() ? m_model.BroadcastIndex(current.row()) : -1;
}

void TScheduleForm::RestoreSelection()
{
    QItemSelection selection;
    for (const int broadcast : std::as_const(m_keptSelection))
        if (const int row = m_model.RowOfBroadcast(broadcast); row >= 0)
            selection.select(m_model.index(row, 0), m_model.index(row, TScheduleModel::ColumnCount - 1));
    const int current = m_keptCurrent >= 0 ? m_model.RowOfBroadcast(m_keptCurrent) : -1;
    if (current >= 0)
        ScheduleGrid->selectionModel()->setCurrentIndex(m_model.index(current, 0), QItemSelectionModel::NoUpdate);
    ScheduleGrid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_keptSelection.clear();
    m_keptCurrent = -1;
}

void TScheduleForm::AddButtonClick()
{
    const TScheduleModel::TAdded added = m_model.AddToMemories(SelectedRows());
    Say(WithOutOfRange(QStringLiteral("メモリーに %1 件を追加、%2 件を上書き").arg(added.Added).arg(added.Overwritten),
                       added.OutOfRange));
}

void TScheduleForm::GroupButtonClick()
{
    int outOfRange = 0;
    const QString name = m_model.FilterName();
    const std::optional<int> group = m_model.MakeGroup(SelectedRows(), &outOfRange);
    const QString text = group ? QStringLiteral("グループ %1:%2 を作りました").arg(*group, 3, 10, QLatin1Char('0')).arg(name)
                               : QStringLiteral("グループを作れませんでした");
    Say(WithOutOfRange(text, outOfRange));
}

void TScheduleForm::LogButtonClick()
{
    const QModelIndex current = ScheduleGrid->currentIndex();
    if (current.isValid())
        emit LogRequested(current.row());
}

void TScheduleForm::Say(const QString &text)
{
    MessageLabel->setText(text);
}

bool TScheduleForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ScheduleGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ScheduleGridActivate(ScheduleGrid->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
