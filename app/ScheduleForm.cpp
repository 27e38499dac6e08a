// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ScheduleForm.h"

#include "channels/EditorWidgets.h"
#include "common/AtomicSave.h"
#include "common/BackgroundSaver.h"
#include "common/ScreenPlacement.h"
#include "common/Cp932.h"
#include "schedule/ScheduleModel.h"
#include "widgets/WindowPlacement.h"
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

// Runs the broadcast schedule's window on top of a TScheduleModel, which does the loading,
// filtering and tuning. Controls pass their values to the model, and its signals redraw the clock,
// file line, legend and band list. A model reset is bracketed by KeepSelection and
// RestoreSelection, so chosen broadcasts that are still listed stay selected. Changes to the view
// reach NoteSettings, which updates m_settings and starts a timer; SaveSettings then hands the
// text to a background saver. Until UseSettingsFile has set a path, NoteSettings keeps nothing.
const QString TScheduleForm::kTitle = QStringLiteral(QT_TRANSLATE_NOOP("TScheduleForm", "放送スケジュール"));
const QString TScheduleForm::kOutOfRange = QStringLiteral(QT_TRANSLATE_NOOP("TScheduleForm", "受信できる範囲 (10kHz～30MHz) の外です"));
const QString TScheduleForm::kNotConnected = QStringLiteral(QT_TRANSLATE_NOOP("TScheduleForm", "QTX-57Aに接続していません"));
const QString TScheduleForm::kNoSchedule = QStringLiteral(QT_TRANSLATE_NOOP("TScheduleForm", "スケジュールのファイルがありません (sked-*.csv)"));
const QString TScheduleForm::kPublishedAt = QStringLiteral("http://www.eibispace.de/dx/");

namespace {

// One of the window's fixed texts in the language spoken.
QString Shown(const QString &text)
{
    // The constants hold the source text because they are initialised before a translator can be
    // installed; the lookup has to happen at each use.
    return QCoreApplication::translate("TScheduleForm", text.toUtf8().constData());
}

// Returns an empty string when the dialog is cancelled, which OpenButtonClick takes as no choice.
QString DefaultChooser(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, Shown(TScheduleForm::kTitle), QString(),
                                        QStringLiteral("EiBi (*.csv);;* (*)"));
}

// The message, and how many rows were passed over as out of range.
QString WithOutOfRange(QString text, int outOfRange)
{
    if (outOfRange)
        text += QCoreApplication::translate("TScheduleForm", "、%1: %2 件").arg(Shown(TScheduleForm::kOutOfRange)).arg(outOfRange);
    return text;
}

} // namespace

// The file chooser and the link opener are held as callables, with the real dialog and the desktop
// service as defaults. BuildControls has to come before the connections: they need the widgets,
// and also the selection model that setModel creates there.
TScheduleForm::TScheduleForm(TScheduleModel &model, QWidget *parent)
    : QWidget(parent, Qt::Window), m_model(model), m_chooseFile(DefaultChooser),
      m_openLink([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("ScheduleForm"));
    setWindowTitle(Shown(kTitle));
    BuildControls();
    connect(FilterEdit, &QLineEdit::textChanged, &m_model, &TScheduleModel::SetTextFilter);
    // activated is raised by the user's choice only, not by setCurrentIndex. Code that sets a
    // combo box itself must therefore tell the model too, as ApplySettings does.
    connect(WhenBox, &QComboBox::activated, this, &TScheduleForm::WhenBoxSelect);
    connect(ClockTimer, &QTimer::timeout, this, &TScheduleForm::ClockTimerTimer);
    connect(ScheduleGrid->selectionModel(), &QItemSelectionModel::currentChanged, this, &TScheduleForm::ShowLegend);
    connect(&m_model, &TScheduleModel::Refreshed, this, &TScheduleForm::ClockTimerTimer);
    connect(&m_model, &TScheduleModel::Refreshed, this, &TScheduleForm::ShowLegend);
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &TScheduleForm::ShowLegend);
    connect(&m_model, &TScheduleModel::LoadFailed, this, &TScheduleForm::ModelLoadFailed);
    connect(&m_model, &TScheduleModel::LoadStarted, this, &TScheduleForm::ShowFile);
    m_settingsTimer = new QTimer(this);
    m_settingsTimer->setSingleShot(true);
    m_settingsTimer->setInterval(500);
    connect(m_settingsTimer, &QTimer::timeout, this, &TScheduleForm::SaveSettings);
    connect(FilterEdit, &QLineEdit::textChanged, this, &TScheduleForm::NoteSettings);
    connect(WhenBox, &QComboBox::activated, this, &TScheduleForm::NoteSettings);
    connect(BandBox, &QComboBox::activated, this, &TScheduleForm::NoteSettings);
    connect(DialCheck, &QCheckBox::toggled, this, &TScheduleForm::NoteSettings);
    connect(ScheduleGrid->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, &TScheduleForm::NoteSettings);
    connect(BandBox, &QComboBox::activated, this, &TScheduleForm::BandBoxSelect);
    connect(DialCheck, &QCheckBox::toggled, &m_model, &TScheduleModel::SetAtDial);
    connect(OpenButton, &QPushButton::clicked, this, &TScheduleForm::OpenButtonClick);
    connect(AddButton, &QPushButton::clicked, this, &TScheduleForm::AddButtonClick);
    connect(GroupButton, &QPushButton::clicked, this, &TScheduleForm::GroupButtonClick);
    connect(LogButton, &QPushButton::clicked, this, &TScheduleForm::LogButtonClick);
    connect(ScheduleGrid, &QTableView::doubleClicked, this, &TScheduleForm::ScheduleGridActivate);
    connect(&m_model, &TScheduleModel::Loaded, this, &TScheduleForm::ModelLoaded);
    connect(&m_model, &TScheduleModel::Refreshed, this, &TScheduleForm::ShowFile);
    connect(FileLabel, &QLabel::linkActivated, this, &TScheduleForm::FileLabelLinkActivated);
    connect(&m_model, &TScheduleModel::BandsChanged, this, &TScheduleForm::FillBandBox);
    // The reset is announced while the old rows still stand, the last moment at which the
    // selection can be read. RestoreSelection must run after the view's own reset, which clears
    // the selection; the view was connected earlier, by setModel in BuildControls, and slots run
    // in order of connection.
    connect(&m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TScheduleForm::KeepSelection);
    connect(&m_model, &QAbstractItemModel::modelReset, this, &TScheduleForm::RestoreSelection);
    ShowFile();
    ClockTimerTimer();
}

TScheduleForm::~TScheduleForm()
{
    // A change made within the last half second may still be waiting for the timer and would be
    // lost without this.
    FlushSettings();
}

void TScheduleForm::UseSettingsFile(const QString &path)
{
    m_settingsPath = path;
    m_settings = ReadScheduleSettings(path);
    // The saver exists only once a settings file is in use; without one SaveSettings returns early
    // and nothing is written.
    if (!m_saver)
        m_saver = std::make_unique<TBackgroundSaver>();
    ApplySettings();
}

void TScheduleForm::ApplySettings()
{
    // Setting the controls raises the signals that lead to NoteSettings. Without this flag the
    // half-applied state would be written over m_settings, which kept refers to, and the remaining
    // values would be lost.
    m_applying = true;
    const TScheduleSettings &kept = m_settings;
    if (kept.Geometry.isValid()) {
        resize(kept.Geometry.size());
        // The centre decides which screen the window belongs to. If that point is on no screen
        // now, say because a monitor was unplugged, the primary screen is used.
        const QScreen *screen = QGuiApplication::screenAt(kept.Geometry.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        // The stored rectangle joins pos(), which includes the frame, with size(), which does not.
        // The frame's own size is needed to fit the whole window into the screen, and it is read
        // after the resize.
        const QRect frame(kept.Geometry.topLeft(), frameGeometry().size());
        move(screen ? PlaceInside(frame, screen->availableGeometry()).topLeft() : kept.Geometry.topLeft());
    }
    FilterEdit->setText(kept.Search);
    // findData gives -1 for a value the box does not hold; max turns that into the first entry.
    WhenBox->setCurrentIndex(std::max(WhenBox->findData(kept.When), 0));
    m_model.SetWhen(TScheduleModel::TWhen(WhenBox->currentData().toInt()));
    // The model gets the band first because FillBandBox selects whatever the model names, and
    // resets the model if that band is not in the list.
    m_model.SetBand(kept.Band);
    FillBandBox();
    DialCheck->setChecked(kept.AtDial);
    // A column outside the grid, such as -1 for the file's own order, leaves the sorting as it is.
    if (kept.SortColumn >= 0 && kept.SortColumn < TScheduleModel::ColumnCount)
        ScheduleGrid->sortByColumn(kept.SortColumn, Qt::SortOrder(kept.SortOrder));
    m_applying = false;
}

// The window's state now; saved a little later, one save for a burst.
void TScheduleForm::NoteSettings()
{
    if (m_applying || m_settingsPath.isEmpty())
        return;
    // Starts from a copy so that File, which no control here shows, is carried over.
    TScheduleSettings now = m_settings;
    now.Geometry = QRect(pos(), size());
    now.Search = FilterEdit->text();
    now.When = WhenBox->currentData().toInt();
    now.Band = m_model.Band();
    now.AtDial = DialCheck->isChecked();
    now.SortColumn = m_model.SortColumn();
    now.SortOrder = int(m_model.SortOrder());
    // Signals that change nothing, such as a resize back to the noted size, do not cause a save.
    if (now == m_settings)
        return;
    m_settings = std::move(now);
    // Each change restarts the 500 ms: changes at 0, 200 and 400 ms lead to one save at about 900
    // ms.
    m_settingsTimer->start();
}

void TScheduleForm::SaveSettings()
{
    // FlushSettings may call this ahead of the timer, which would otherwise fire later and save
    // the same state again.
    m_settingsTimer->stop();
    if (!m_saver)
        return;
    // The job gets its own copies of path and text, so it uses nothing of the window when it runs
    // later in the background.
    const QString path = m_settingsPath;
    const QByteArray text = WriteScheduleSettings(m_settings);
    m_saver->Schedule(path, [path, text] { return SaveFileAtomically(path, text); });
}

void TScheduleForm::FlushSettings()
{
    // The order matters: a waiting change is first handed to the saver, then the saver is flushed
    // with it included.
    if (m_settingsTimer && m_settingsTimer->isActive())
        SaveSettings();
    if (m_saver)
        m_saver->Flush();
}

void TScheduleForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // Moves made while the window is hidden, for instance when it is being placed before showing,
    // are not noted.
    if (isVisible())
        NoteSettings();
}

void TScheduleForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isVisible())
        NoteSettings();
}

void TScheduleForm::closeEvent(QCloseEvent *event)
{
    // Notes the final state first, so that the flush that follows has it to write.
    NoteSettings();
    FlushSettings();
    QWidget::closeEvent(event);
}

void TScheduleForm::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *filters = new QHBoxLayout;
    layout->addLayout(filters);
    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName(QStringLiteral("FilterEdit"));
    FilterEdit->setPlaceholderText(tr("検索 (kHz 9410・9400-9500、放送局、言語・国の名前かコード)"));
    FilterEdit->setAccessibleName(tr("絞り込み"));
    FilterEdit->setClearButtonEnabled(true);
    filters->addWidget(FilterEdit, 1);
    BandBox = new QComboBox(this);
    BandBox->setObjectName(QStringLiteral("BandBox"));
    BandBox->setAccessibleName(tr("バンド"));
    BandBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    filters->addWidget(BandBox);
    WhenBox = new QComboBox(this);
    WhenBox->setObjectName(QStringLiteral("WhenBox"));
    WhenBox->setAccessibleName(tr("時間"));
    // Each entry carries its TWhen value, so the filter and the saved setting do not depend on the
    // entry's position. The tooltips below do: they go by index and must follow a change of order.
    WhenBox->addItem(tr("放送中"), int(TScheduleModel::TWhen::Now));
    WhenBox->addItem(tr("1時間以内"), int(TScheduleModel::TWhen::NextHour));
    WhenBox->addItem(tr("いつでも"), int(TScheduleModel::TWhen::AnyTime));
    WhenBox->setItemData(1, tr("放送中と、これから1時間のうちに始まるもの"), Qt::ToolTipRole);
    WhenBox->setItemData(2, tr("ファイルの放送すべて"), Qt::ToolTipRole);
    filters->addWidget(WhenBox);
    DialCheck = new QCheckBox(tr("ダイヤル付近"), this);
    DialCheck->setObjectName(QStringLiteral("DialCheck"));
    filters->addWidget(DialCheck);
    OpenButton = new QPushButton(tr("ファイルを開く..."), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    filters->addWidget(OpenButton);

    ClockLabel = new QLabel(this);
    ClockLabel->setObjectName(QStringLiteral("ClockLabel"));
    ClockLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont clockFont = ClockLabel->font();
    clockFont.setBold(true);
    ClockLabel->setFont(clockFont);
    layout->addWidget(ClockLabel);
    ClockTimer = new QTimer(this);
    ClockTimer->setInterval(1000);
    ClockTimer->start();

    FileLabel = new QLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    // The label reads its text as HTML, so file names and paths must be escaped before they go in;
    // ShowFile and NoScheduleText both do that.
    FileLabel->setTextFormat(Qt::RichText);
    FileLabel->setWordWrap(true);
    FileLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    layout->addWidget(FileLabel);

    ScheduleGrid = new QTableView(this);
    ScheduleGrid->setObjectName(QStringLiteral("ScheduleGrid"));
    ScheduleGrid->setAccessibleName(Shown(kTitle));
    ScheduleGrid->setModel(&m_model);
    ScheduleGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ScheduleGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ScheduleGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ScheduleGrid->setWordWrap(false);
    ScheduleGrid->verticalHeader()->hide();
    ScheduleGrid->verticalHeader()->setDefaultSectionSize(ScheduleGrid->fontMetrics().height() + 6);
    const int digit = ScheduleGrid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Widths in digits, in the order of the model's columns: with a digit 7 pixels wide, 8 becomes
    // 8 * 7 + 12 = 68 pixels. A new column needs its entry here, or it gets 0 digits and only the
    // 12 pixels.
    const std::array<int, TScheduleModel::ColumnCount> widths{8, 11, 7, 28, 6, 8, 5, 9};
    for (int column = 0; column < TScheduleModel::ColumnCount; ++column)
        ScheduleGrid->setColumnWidth(column, widths[size_t(column)] * digit + 12);
    // The station's name takes the room a wider window gives.
    ScheduleGrid->horizontalHeader()->setStretchLastSection(false);
    // A stretched section takes its width from the room left over, so the entry for this column in
    // widths has no lasting effect.
    ScheduleGrid->horizontalHeader()->setSectionResizeMode(TScheduleModel::Station, QHeaderView::Stretch);
    ScheduleGrid->horizontalHeader()->setMinimumSectionSize(3 * digit);
    // Must come before setSortingEnabled, which sorts at once by whatever column the indicator
    // names.
    ScheduleGrid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // the file's order
    ScheduleGrid->setSortingEnabled(true);
    // Lets eventFilter see the Enter keys before the grid handles them.
    ScheduleGrid->installEventFilter(this);
    layout->addWidget(ScheduleGrid, 1);
    LegendLabel = new QLabel(this);
    LegendLabel->setObjectName(QStringLiteral("LegendLabel"));
    LegendLabel->setWordWrap(true);
    LegendLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(LegendLabel);

    auto *actions = new QHBoxLayout;
    layout->addLayout(actions);
    AddButton = new QPushButton(tr("メモリーに追加"), this);
    AddButton->setObjectName(QStringLiteral("AddButton"));
    actions->addWidget(AddButton);
    GroupButton = new QPushButton(tr("グループにする"), this);
    GroupButton->setObjectName(QStringLiteral("GroupButton"));
    actions->addWidget(GroupButton);
    LogButton = new QPushButton(tr("受信ログに記録"), this);
    LogButton->setObjectName(QStringLiteral("LogButton"));
    actions->addWidget(LogButton);
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    actions->addWidget(MessageLabel, 1);
    resize(900, 480);
    FillBandBox();
}

void TScheduleForm::ShowSchedule(const QWidget *beside)
{
    FillBandBox();
    m_model.Refresh();
    // Only a hidden window is placed; one already open stays where the user put it.
    if (beside && !isVisible())
        PlaceWindow(this, beside);
    ShowEditorWindow(this); // a minimized window comes back too
}

void TScheduleForm::FillBandBox()
{
    // Read from the model before clear(), since the box loses its choice there.
    const QByteArray chosen = m_model.Band();
    BandBox->clear();
    BandBox->addItem(tr("すべてのバンド"));
    // The label is converted to Unicode, while the item's data keeps the model's own bytes, which
    // SetBand and findData need unchanged.
    for (const QByteArray &name : m_model.BandNames())
        BandBox->addItem(cp932::toUnicode(name), name);
    // The first entry, for all bands, has no data to find, so an empty band is mapped to index 0
    // directly.
    const int found = chosen.isEmpty() ? 0 : BandBox->findData(chosen);
    BandBox->setCurrentIndex(std::max(found, 0));
    // The chosen band is no longer offered. The box has fallen back to all bands, and the model's
    // filter has to follow or the two would disagree.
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
    // Only a first load shows this text. While another file is being read over a loaded one, the
    // line goes on describing the one in use.
    if (m_model.Loading() && m_model.FilePath().isEmpty()) {
        FileLabel->setText(tr("読み込んでいます..."));
        return;
    }
    if (m_model.FilePath().isEmpty()) {
        // This text is already HTML with its parts escaped, so it is set as it is, unlike the
        // plain text built below.
        FileLabel->setText(NoScheduleText());
        FileLabel->setToolTip({});
        return;
    }
    QString text = tr("%1: 放送 %2 件を読み込み、読めない行 %3 件")
                       .arg(QFileInfo(m_model.FilePath()).fileName())
                       .arg(schedule.Broadcasts.size())
                       .arg(schedule.Skipped);
    if (schedule.UnknownDays)
        text += tr("、曜日の書き方が分からない行 %1 件 (%2)")
                    .arg(schedule.UnknownDays)
                    .arg(schedule.UnknownForms.join(QStringLiteral(", ")));
    // FileSeason is dereferenced without a check, so InSeason must be true whenever the file has
    // no known season.
    if (!m_model.InSeason())
        text += QLatin1Char('\n')
                + tr("このファイルは %1 の季節のものです。今は %2 です")
                      .arg(SeasonText(*m_model.FileSeason()), SeasonCode(SeasonAt(m_model.Now())));
    // Escaping comes first; done after the replacement, it would turn the <br> tags into visible
    // text.
    FileLabel->setText(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    FileLabel->setToolTip(m_model.FilePath());
}

// Where to put a file, each folder a link that opens it, and where the
// lists are published.
QString TScheduleForm::NoScheduleText() const
{
    QStringList folders;
    // The link carries an encoded file URL, so blanks and non-ASCII characters in a folder's name
    // survive, while the reader sees the path in the platform's own notation.
    for (const QString &folder : m_model.Folders())
        folders.append(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded).toHtmlEscaped(),
                                QDir::toNativeSeparators(folder).toHtmlEscaped()));
    QString text = Shown(kNoSchedule).toHtmlEscaped();
    if (!folders.isEmpty())
        text += QStringLiteral("<br>") + tr("EiBi の sked-b26.csv のようなファイルを次のフォルダーに置いてください: %1")
                                             .arg(folders.join(tr("、")));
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
    // The path is noted when the file is chosen, not when it has loaded. NoteSettings never
    // touches File, so the timer is started here.
    if (!m_settingsPath.isEmpty() && m_settings.File != path) {
        m_settings.File = path;
        m_settingsTimer->start();
    }
    // Said before the load starts, so that a result reported during the call is not overwritten by
    // this message. ModelLoaded clears it and ModelLoadFailed puts the error in its place.
    Say(tr("%1 を読み込んでいます...").arg(QDir::toNativeSeparators(path)));
    m_model.LoadInBackground(path);
}

QString TScheduleForm::NotReceivableText()
{
    return tr("DRM の放送です。この受信機では受信できないので同調しません");
}

void TScheduleForm::ModelLoaded()
{
    ShowFile();
    Say({});
}

void TScheduleForm::ModelLoadFailed()
{
    Say(m_model.LoadError());
    ShowFile();
}

void TScheduleForm::WhenBoxSelect(int index)
{
    m_model.SetWhen(TScheduleModel::TWhen(WhenBox->itemData(index).toInt()));
}

// "2026-01-03 土 (Sa) 20:46:05 UTC · 放送中 425 件 · 現地 01-04 05:46 JST".
void TScheduleForm::ClockTimerTimer()
{
    // Taken once, so that the date, the UTC time and the local time all describe the same moment.
    const QDateTime now = m_model.Now();
    const QDateTime utc = now.toUTC();
    const QDateTime local = now.toLocalTime();
    // Indexed by dayOfWeek() - 1, as Qt counts from Monday = 1 to Sunday = 7: Saturday is 6 and
    // gives entry 5, "Sa".
    static const std::array<const char *, 7> kEiBiDays{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
    // The day's name in the language spoken (Japanese unless English).
    const QLocale speaking(QLocale().language() == QLocale::English ? QLocale::English : QLocale::Japanese);
    ClockLabel->setText(tr("%1 %2 (%3) %4 UTC · 放送中 %5 件 · 現地 %6 %7")
                            .arg(utc.toString(QStringLiteral("yyyy-MM-dd")),
                                 speaking.dayName(utc.date().dayOfWeek(), QLocale::ShortFormat),
                                 QLatin1String(kEiBiDays[size_t(utc.date().dayOfWeek() - 1)]),
                                 utc.toString(QStringLiteral("HH:mm:ss")))
                            .arg(m_model.OnAirCount())
                            .arg(local.toString(QStringLiteral("MM-dd HH:mm")), local.timeZoneAbbreviation()));
}

// With no current row, as after a reset that dropped it, the legend is emptied rather than left
// describing the old row.
void TScheduleForm::ShowLegend()
{
    const QModelIndex current = ScheduleGrid->currentIndex();
    LegendLabel->setText(current.isValid() ? m_model.Legend(current.row()) : QString());
}

// Serves both the double click and the Enter keys; with Enter there may be no current row, hence
// the check. A tune with nothing to report clears the message an earlier attempt left.
void TScheduleForm::ScheduleGridActivate(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    switch (m_model.Tune(index.row())) {
    case TScheduleModel::TTune::OutOfRange:
        Say(Shown(kOutOfRange));
        break;
    case TScheduleModel::TTune::NotConnected:
        Say(Shown(kNotConnected));
        break;
    case TScheduleModel::TTune::NotReceivable:
        Say(NotReceivableText());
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
    // The selection model does not promise row order, so the rows are sorted to make memories and
    // groups follow the grid from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Remembers broadcasts instead of rows, because a reset can give the same broadcast another row or
// none.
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
    // A broadcast without a row now is dropped from the selection. If broadcasts 40 and 97 were
    // selected and only 97 is left, at row 0, then only row 0 is selected.
    for (const int broadcast : std::as_const(m_keptSelection))
        if (const int row = m_model.RowOfBroadcast(broadcast); row >= 0)
            selection.select(m_model.index(row, 0), m_model.index(row, TScheduleModel::ColumnCount - 1));
    const int current = m_keptCurrent >= 0 ? m_model.RowOfBroadcast(m_keptCurrent) : -1;
    // NoUpdate moves the current row without touching the selection, which the select call below
    // sets as a whole.
    if (current >= 0)
        ScheduleGrid->selectionModel()->setCurrentIndex(m_model.index(current, 0), QItemSelectionModel::NoUpdate);
    ScheduleGrid->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_keptSelection.clear();
    m_keptCurrent = -1;
}

void TScheduleForm::AddButtonClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        Say(tr("メモリーに追加する行を選んでください"));
        return;
    }
    // The counts come back separately, so rows that were not stored are reported beside those
    // added and overwritten.
    const TScheduleModel::TAdded added = m_model.AddToMemories(rows);
    QString text = WithOutOfRange(
        tr("メモリーに %1 件を追加、%2 件を上書き").arg(added.Added).arg(added.Overwritten), added.OutOfRange);
    if (added.NotReceivable)
        text += tr("、") + tr("DRM の %1 件は受信できないので除きました").arg(added.NotReceivable);
    Say(text);
}

// The selected rows, or every row shown when none is selected.
void TScheduleForm::GroupButtonClick()
{
    QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        rows = m_model.AllRows();
    if (rows.isEmpty()) {
        Say(tr("グループにする行がありません (表示されている放送がありません)"));
        return;
    }
    // MakeGroup fills this in, and the choice of message below relies on it when no group was
    // made.
    int outOfRange = 0;
    const QString name = m_model.FilterName();
    const std::optional<int> group = m_model.MakeGroup(rows, &outOfRange);
    QString text;
    // Without a group the causes are tested in turn: every row out of range, then no free number,
    // and what remains is put down to rows that cannot be received. The number is padded to three
    // digits, so group 7 reads 007.
    if (group)
        text = tr("グループ %1:%2 を作りました").arg(*group, 3, 10, QLatin1Char('0')).arg(name);
    else if (outOfRange == rows.size())
        text = tr("グループを作れませんでした: どの行も受信できる範囲 (10kHz～30MHz) の外です");
    else if (!m_model.FreeGroupLeft())
        text = tr("グループを作れませんでした: グループの番号 (001～999) がすべて使われています");
    else
        text = tr("グループを作れませんでした: 受信できる行がありません (DRM など)");
    // The out-of-range count is added only to a success; the failure texts already give their
    // reason.
    Say(group ? WithOutOfRange(text, outOfRange) : text);
}

// Takes the current row alone, even when several are selected, and passes it on as a signal; with
// no current row nothing is raised.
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
    // Qt::Key_Return is the main key and Qt::Key_Enter the keypad's. Returning true ends the event
    // here, so the grid does not act on it as well; everything else goes to the base class.
    if (watched == ScheduleGrid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ScheduleGridActivate(ScheduleGrid->currentIndex());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
