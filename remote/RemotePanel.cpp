// SPDX-License-Identifier: GPL-3.0-or-later
#include "remote/RemotePanel.h"

#include "common/Cp932.h"
#include "common/Receiver.h"
#include "core/FrequencyDisplay.h"
#include "core/PanelCore.h"
#include "core/PanelRefusals.h"
#include "core/WheelTuning.h"
#include "common/RemoteOnAir.h"
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Translates between the page's JSON messages and the panel core. Hello, State, Lists and OnAir
// each build one whole message from what the core or the schedule holds at that moment, and keep
// no copy. Execute goes the other way: it reads the "op" of a command, hands it to the matching
// method and returns the answer for the page that sent it. An answer is empty, a refusal with its
// text, or a question; a question carries the command back, ready to be sent again with the user's
// consent.
QByteArray Json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Takes only the name of each row, turned from CP932 to Unicode. Recall compares the page's label
// with the same conversion, so the two must stay alike or no label would match.
QJsonArray Names(const LineList &list)
{
    QJsonArray names;
    for (int row = 0; row < list.count(); ++row)
        names.append(cp932::toUnicode(list.name(row)));
    return names;
}

QJsonArray Lines(const LineList &list)
{
    QJsonArray lines;
    for (const QByteArray &line : list.lines())
        lines.append(cp932::toUnicode(line));
    return lines;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("TRemotePanel", text);
}

// Gives no text when the request was sent or taken, else the reason in the panel's words. The
// switch has no default, so a compiler can warn when a new result is added without a text.
std::optional<QString> RequestRefusal(TPanelCore::TRequestResult result)
{
    switch (result) {
    case TPanelCore::TRequestResult::Sent:
    case TPanelCore::TRequestResult::Taken:
        return std::nullopt;
    case TPanelCore::TRequestResult::NotConnected:
        return Tr(QT_TRANSLATE_NOOP("TRemotePanel", "QTX-57Aに接続していません"));
    case TPanelCore::TRequestResult::Unframable:
        return Tr(QT_TRANSLATE_NOOP("TRemotePanel", "この設定には同調できません（モードか帯域幅が未選択、または周波数が範囲外です）"));
    case TPanelCore::TRequestResult::Stalled:
        return Tr(QT_TRANSLATE_NOOP("TRemotePanel", "受信機への回線が詰まっているため、送れませんでした"));
    }
    return std::nullopt;
}

// An empty array means that nothing is sent back; the server tests for just that.
QByteArray Answer(const std::optional<QString> &refusal)
{
    return refusal ? remotemessage::Refused(*refusal) : QByteArray();
}

// While it lives, the core's questions are answered for the page: yes when
// the page's user said so already, and the question is kept to ask them.
class TPageAnswer {
public:
    // Remembers the question handler in force and puts its own in place, so it must live only as
    // long as the one core call it is meant for. The handler answers at once with the fixed yes or
    // no, since the page cannot be asked while the core waits.
    TPageAnswer(TPanelCore &core, bool yes) : m_core(core), m_saved(core.CurrentQuestion())
    {
        m_core.SetQuestion([this, yes](const QString &text) {
            // If the core asks more than once, the last question is the one kept.
            m_asked = text;
            return yes;
        });
    }
    ~TPageAnswer() { m_core.SetQuestion(m_saved); }
    // The handler holds a pointer to this object, so a copy would leave it pointing at the wrong
    // one; with copying deleted there is no move either.
    TPageAnswer(const TPageAnswer &) = delete;
    TPageAnswer &operator=(const TPageAnswer &) = delete;
    const QString &Asked() const { return m_asked; }

private:
    TPanelCore &m_core;
    TPanelCore::Question m_saved;
    QString m_asked;
};

// Works on its own copy of the command and adds "yes" to it. Row, label and the other fields stay
// as sent, so the repeated command passes the same checks as the first.
QByteArray Ask(const QString &question, QJsonObject command)
{
    command.insert(QStringLiteral("yes"), true);
    return Json({{QStringLiteral("type"), QStringLiteral("ask")},
                 {QStringLiteral("question"), question},
                 {QStringLiteral("command"), command}});
}

} // namespace

namespace remotemessage {
QByteArray Refused(const QString &text)
{
    return Json({{QStringLiteral("type"), QStringLiteral("refused")}, {QStringLiteral("text"), text}});
}
} // namespace remotemessage

QByteArray TRemotePanel::Hello() const
{
    // The position of a name in these lists is the number that State reports and that the "mode"
    // and "bandwidth" commands send back.
    return Json({{QStringLiteral("type"), QStringLiteral("hello")},
                 {QStringLiteral("modes"), QJsonArray::fromStringList(receiver::Texts(receiver::ModeNames))},
                 {QStringLiteral("bandwidths"),
                  QJsonArray::fromStringList(receiver::Texts(receiver::BandwidthNames))},
                 {QStringLiteral("min"), receiver::MinFrequency},
                 {QStringLiteral("max"), receiver::MaxFrequency}});
}

QByteArray TRemotePanel::State() const
{
    const PanelTuning &tuning = m_core.Tuning();
    return Json({{QStringLiteral("type"), QStringLiteral("state")},
                 {QStringLiteral("digits"), QString::fromLatin1(freqdisplay::CellTexts(tuning.Frequency))},
                 {QStringLiteral("frequency"), tuning.Frequency},
                 {QStringLiteral("mode"), tuning.Mode},
                 {QStringLiteral("bandwidth"), tuning.Bandwidth},
                 {QStringLiteral("set"), m_core.InSetMode()},
                 {QStringLiteral("scan"), m_core.ScanPushed()},
                 {QStringLiteral("mscan"), m_core.MScanPushed()},
                 {QStringLiteral("connected"), m_core.ConnectPushed()},
                 {QStringLiteral("status"), m_core.Status()},
                 {QStringLiteral("range"), m_core.ScanRangeRow()},
                 {QStringLiteral("group"), m_core.GroupRow()}});
}

QByteArray TRemotePanel::Lists() const
{
    return Json({{QStringLiteral("type"), QStringLiteral("lists")},
                 {QStringLiteral("memories"), Names(m_core.Memories())},
                 {QStringLiteral("ranges"), Names(m_core.ScanRanges())},
                 {QStringLiteral("groups"), Lines(m_core.Groups())}});
}

QByteArray TRemotePanel::OnAir() const
{
    QJsonArray rows;
    // Without a schedule the message still goes out with no rows, so a page drops the ones it had.
    if (m_onAir) {
        for (const TRemoteOnAir::TRow &row : m_onAir->Rows()) {
            rows.append(QJsonObject{{QStringLiteral("khz"), row.Khz},
                                    {QStringLiteral("time"), row.Time},
                                    {QStringLiteral("station"), row.Station},
                                    {QStringLiteral("language"), row.Language},
                                    {QStringLiteral("target"), row.Target}});
        }
    }
    return Json({{QStringLiteral("type"), QStringLiteral("onair")}, {QStringLiteral("rows"), rows}});
}

QByteArray TRemotePanel::Execute(QByteArrayView message)
{
    QJsonParseError error{};
    // Input that is not a JSON object gets no answer, and neither does an unknown op at the end.
    const QJsonDocument document = QJsonDocument::fromJson(message.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject command = document.object();
    const QString op = command.value(QStringLiteral("op")).toString();
    const PanelTuning &tuning = m_core.Tuning();
    if (op == QLatin1String("step"))
        return Step(command);
    // Changes one of the three values and keeps the other two as the core has them. A missing or
    // non-numeric value becomes -1, which Tune refuses.
    if (op == QLatin1String("mode"))
        return Tune(tuning.Frequency, command.value(QStringLiteral("value")).toInt(-1), tuning.Bandwidth);
    if (op == QLatin1String("bandwidth"))
        return Tune(tuning.Frequency, tuning.Mode, command.value(QStringLiteral("value")).toInt(-1));
    if (op == QLatin1String("set")) {
        m_core.SetSetMode(command.value(QStringLiteral("on")).toBool());
        return {};
    }
    if (op == QLatin1String("recall"))
        return Recall(command);
    if (op == QLatin1String("mw"))
        return MemoryWrite(command);
    if (op == QLatin1String("scan"))
        return Scan(command, false);
    if (op == QLatin1String("mscan"))
        return Scan(command, true);
    if (op == QLatin1String("onair"))
        return TuneOnAir(command);
    return {};
}

// One step of a digit from the frequency the page shows (which may run ahead
// of the receiver's answer), within the receiver's limits.
QByteArray TRemotePanel::Step(const QJsonObject &command)
{
    const int32_t step = wheeltuning::CellStep(command.value(QStringLiteral("cell")).toInt());
    const int direction = command.value(QStringLiteral("direction")).toInt();
    // A missing direction reads as 0 and ends here, as does a cell without a step.
    if (step == 0 || (direction != 1 && direction != -1))
        return {};
    int32_t base = m_core.Frequency();
    const double shown = command.value(QStringLiteral("from")).toDouble(-1);
    // The shown frequency counts only within the receiver's limits; otherwise, or when "from" is
    // missing, the core's own is the base. With 1000 in the core and a valid 1003 on the page, a
    // step starts from 1003, so quick steps add up. Any fraction is cut off.
    if (shown >= receiver::MinFrequency && shown <= receiver::MaxFrequency)
        base = int32_t(shown);
    const int32_t next = direction > 0 ? wheeltuning::Raise(base, step) : wheeltuning::Lower(base, step);
    return Tune(next, m_core.Tuning().Mode, m_core.Tuning().Bandwidth);
}

QByteArray TRemotePanel::Tune(int frequency, int mode, int bandwidth)
{
    // Checks the two indexes before the core sees them and answers with the same text as the
    // core's own Unframable. The frequency is left to RequestTuning.
    if (mode < 0 || mode >= receiver::ModeCount || bandwidth < 0 || bandwidth >= receiver::BandwidthCount)
        return Answer(RequestRefusal(TPanelCore::TRequestResult::Unframable));
    return Answer(RequestRefusal(m_core.RequestTuning({frequency, mode, bandwidth})));
}

// The page names the row and its label, so a list changed meanwhile recalls
// nothing it did not mean.
QByteArray TRemotePanel::Recall(const QJsonObject &command)
{
    const int row = command.value(QStringLiteral("row")).toInt(-1);
    const QString label = command.value(QStringLiteral("label")).toString();
    if (row < 0 || row >= m_core.Memories().count() || cp932::toUnicode(m_core.Memories().name(row)) != label)
        return remotemessage::Refused(Tr(QT_TRANSLATE_NOOP("TRemotePanel", "メモリーの一覧が変わりました。もう一度選んでください")));
    // Must be in place before MemListSelect, which may ask its question during the call. On the
    // first try the answer is no and the question goes to the page; the repeated command carries
    // "yes" and passes the row and label check again.
    TPageAnswer answer(m_core, command.value(QStringLiteral("yes")).toBool());
    m_core.MemListSelect(row);
    if (!answer.Asked().isEmpty() && !command.value(QStringLiteral("yes")).toBool())
        return Ask(answer.Asked(), command);
    return {};
}

QByteArray TRemotePanel::MemoryWrite(const QJsonObject &command)
{
    const QString label = command.value(QStringLiteral("label")).toString();
    const std::optional<QByteArray> bytes = cp932::fromUnicode(label);
    // Memory labels are kept in CP932, so a label with a character outside it is refused before
    // the core is called, and the text is made from the first such character.
    if (!bytes)
        return remotemessage::Refused(panelrefusal::Unencodable(cp932::firstUnencodable(label)));
    const bool yes = command.value(QStringLiteral("yes")).toBool();
    TPageAnswer answer(m_core, yes);
    const TPanelCore::TMemoryWrite result = m_core.MemoryWrite(*bytes);
    // Kept without consent means that the core asked and was told no, so the question goes to the
    // page. With consent given, the result is answered as it is, so the page is not asked in a
    // loop.
    if (result == TPanelCore::TMemoryWrite::Kept && !yes)
        return Ask(answer.Asked(), command);
    return Answer(RefusalText(result));
}

QByteArray TRemotePanel::Scan(const QJsonObject &command, bool memoryScan)
{
    const bool on = command.value(QStringLiteral("on")).toBool();
    const QJsonValue chosen = command.value(QStringLiteral("row"));
    // The choice comes before the click, so that the scan starts on the row just chosen. Without a
    // number in "row", or when switching off, the present choice stays.
    if (on && chosen.isDouble()) {
        if (memoryScan)
            m_core.ChooseGroup(chosen.toInt());
        else
            m_core.ChooseScanRange(chosen.toInt());
    }
    return Answer(RefusalText(memoryScan ? m_core.MScanClick(on) : m_core.ScanClick(on)));
}

QByteArray TRemotePanel::TuneOnAir(const QJsonObject &command)
{
    if (!m_onAir)
        return {};
    // An empty text from the schedule means that the tuning was accepted; a missing row is passed
    // on as -1.
    const QString refusal = m_onAir->Tune(command.value(QStringLiteral("row")).toInt(-1));
    return refusal.isEmpty() ? QByteArray() : remotemessage::Refused(refusal);
}
