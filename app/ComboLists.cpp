/*
 * Carries a line list into a combo box as text and the chosen item back out as bytes, relying on
 * item i standing for line i.
 */
#include "app/ComboLists.h"

#include "common/Cp932.h"
#include <QComboBox>
#include <QStringListModel>

QStringList NamesAsText(const LineList &list, bool wholeLines)
{
    QStringList names;
    names.reserve(list.count());
    for (const QByteArray &line : list.lines()) {
        QByteArrayView text(line);
        if (!wholeLines) {
            const qsizetype equals = text.indexOf('=');
            // A line "a=b=c" gives "a"; one with no "=" gives an empty name but still takes its
            // place, so indexes stay aligned with the lines.
            text = equals < 0 ? QByteArrayView() : text.first(equals);
        }
        names.append(cp932::toUnicode(text));
    }
    return names;
}

QByteArray SelectedText(const QComboBox *combo, const LineList &list, bool wholeLines)
{
    const int index = combo->currentIndex();
    if (index < 0)
        return {};
    // An item past the list's end has only its shown text to go by.
    if (index < list.count())
        return wholeLines ? list.line(index) : list.name(index);
    return cp932::fromUnicode(combo->currentText()).value_or(QByteArray());
}

void FillComboBox(QComboBox *combo, QStringList items)
{
    if (auto *model = qobject_cast<QStringListModel *>(combo->model())) {
        model->setStringList(std::move(items));
        return;
    }
    combo->clear();
    combo->addItems(items);
}
