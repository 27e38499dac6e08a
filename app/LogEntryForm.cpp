// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LogEntryForm.h"

#include "common/Receiver.h"
#include "log/ReceptionLog.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Edits one log entry in a dialog, for both new and existing entries. ShowEntry copies the entry
// into the fields and keeps its Id in m_id; saving goes the other way, with FieldsEntry reading
// the fields back and SaveButtonClick passing the result to the log. The Id carried through this
// round trip decides between adding and updating. Problems at any step end up in the message label
// through Say.
QLineEdit *MakeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Row 0 is blank and carries -1, for a value not given; code n sits in row n + 1, so code 2 is row
// 3. Readers should use the row's data, not its index.
QComboBox *MakeCodeBox(QWidget *parent, const char *name, const QStringList &names)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItem(QString(), -1);
    for (int code = 0; code < names.size(); ++code)
        box->addItem(names.at(code), code);
    return box;
}

} // namespace

TLogEntryForm::TLogEntryForm(TReceptionLog &log, QWidget *parent)
    : QDialog(parent)
    , m_log(log)
{
    setObjectName(QStringLiteral("LogEntryForm"));
    setWindowTitle(tr("受信ログに記録"));
    BuildControls();
}

void TLogEntryForm::BuildControls()
{
    HeardEdit = new QDateTimeEdit(this);
    HeardEdit->setObjectName(QStringLiteral("HeardEdit"));
    // Without this the editor would show and read the time as local time, while the entries are
    // kept in UTC.
    HeardEdit->setTimeSpec(Qt::UTC);
    HeardEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    KhzEdit = MakeEdit(this, "KhzEdit");
    ModeBox = MakeCodeBox(this, "ModeBox", receiver::Texts(receiver::ModeNames));
    BandwidthBox = MakeCodeBox(this, "BandwidthBox", receiver::Texts(receiver::BandwidthNames));
    StationEdit = MakeEdit(this, "StationEdit");
    LanguageEdit = MakeEdit(this, "LanguageEdit");
    TargetEdit = MakeEdit(this, "TargetEdit");
    CountryEdit = MakeEdit(this, "CountryEdit");
    ReportEdit = MakeEdit(this, "ReportEdit");
    ReportEdit->setPlaceholderText(tr("SINPO 5桁 / SIO 3桁 (1～5)"));
    // The pattern has to accept unfinished input, so a four-digit report can be typed; FieldsEntry
    // makes the final check with ReportValid. The validator limits typing only, not text set by
    // ShowEntry.
    ReportEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-5]{0,5}")), ReportEdit));
    RemarksEdit = MakeEdit(this, "RemarksEdit");
    SaveButton = new QPushButton(tr("保存"), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    // Enter in a field presses the default button, which is how it saves.
    SaveButton->setDefault(true);
    CancelButton = new QPushButton(tr("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    MessageLabel = new QLabel(this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);
    MessageLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *form = new QFormLayout;
    form->addRow(tr("日時 (UTC)"), HeardEdit);
    form->addRow(tr("周波数 (kHz)"), KhzEdit);
    form->addRow(tr("モード"), ModeBox);
    form->addRow(tr("帯域"), BandwidthBox);
    form->addRow(tr("局"), StationEdit);
    form->addRow(tr("言語"), LanguageEdit);
    form->addRow(tr("対象"), TargetEdit);
    form->addRow(tr("国"), CountryEdit);
    form->addRow(tr("SINPO/SIO"), ReportEdit);
    form->addRow(tr("備考"), RemarksEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MessageLabel);
    layout->addLayout(buttons);

    connect(SaveButton, &QPushButton::clicked, this, &TLogEntryForm::SaveButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TLogEntryForm::ShowEntry(const TLogEntry &entry)
{
    m_id = entry.Id;
    setWindowTitle(entry.Id == 0 ? tr("受信ログに記録") : tr("受信ログの記録を編集"));
    HeardEdit->setDateTime(entry.HeardUtc.toUTC());
    KhzEdit->setText(logentry::KilohertzText(entry.Hertz));
    // findData gives -1 for a code the box does not list, and max turns that into the blank row 0.
    ModeBox->setCurrentIndex(std::max(0, ModeBox->findData(entry.Mode)));
    BandwidthBox->setCurrentIndex(std::max(0, BandwidthBox->findData(entry.Bandwidth)));
    StationEdit->setText(entry.Station);
    LanguageEdit->setText(entry.Language);
    TargetEdit->setText(entry.Target);
    CountryEdit->setText(entry.Country);
    ReportEdit->setText(entry.Report);
    RemarksEdit->setText(entry.Remarks);
    // A log that cannot be written is reported on opening, before anything is typed. Otherwise
    // this clears what the last entry left behind.
    Say(m_log.Writable() ? QString() : m_log.Problem());
    show();
    raise();
    activateWindow();
    ReportEdit->setFocus(Qt::OtherFocusReason);
}

// Reading stops at the first field that fails, so *reason holds one message, and it is left
// untouched on success.
std::optional<TLogEntry> TLogEntryForm::FieldsEntry(QString *reason) const
{
    TLogEntry entry;
    entry.Id = m_id;
    entry.HeardUtc = HeardEdit->dateTime().toUTC();
    const std::optional<int32_t> hertz = logentry::HertzOfKilohertz(KhzEdit->text());
    if (!hertz) {
        *reason = tr("周波数は kHz の数で入れてください (例: 9750.00)");
        return std::nullopt;
    }
    entry.Hertz = *hertz;
    entry.Mode = ModeBox->currentData().toInt();
    entry.Bandwidth = BandwidthBox->currentData().toInt();
    entry.Station = StationEdit->text().trimmed();
    entry.Language = LanguageEdit->text().trimmed();
    entry.Target = TargetEdit->text().trimmed();
    entry.Country = CountryEdit->text().trimmed();
    entry.Report = ReportEdit->text().trimmed();
    if (!logentry::ReportValid(entry.Report)) {
        *reason = tr("SINPO は 1～5 の数字 5 桁、SIO は 3 桁です");
        return std::nullopt;
    }
    entry.Remarks = RemarksEdit->text().trimmed();
    return entry;
}

bool TLogEntryForm::SaveButtonClick()
{
    QString reason;
    std::optional<TLogEntry> entry = FieldsEntry(&reason);
    if (!entry) {
        Say(reason);
        return false;
    }
    // Id 0 marks an entry the log does not hold yet.
    const FileResult saved = entry->Id == 0 ? m_log.Add(*entry) : m_log.Update(*entry);
    if (!saved) {
        Say(saved.message);
        return false;
    }
    Say({});
    // Sent before accept(), so directly connected handlers run while the window is still open.
    emit Saved(entry->Id);
    accept();
    return true;
}

void TLogEntryForm::Say(const QString &text)
{
    MessageLabel->setText(text);
    // An empty message hides the label, so it takes no room in the layout.
    MessageLabel->setVisible(!text.isEmpty());
}
