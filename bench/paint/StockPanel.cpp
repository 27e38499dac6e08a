// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/paint/StockPanel.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

constexpr int kWidth = 794;
constexpr int kHeight = 162;

QFont PixelFont(const QString &family, int pixels)
{
    // The size is in pixels, not points, so the text does not grow or shrink with the screen's
    // DPI.
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void Fill(QWidget *widget, const QColor &background, const QColor &text)
{
    // palette() gives a copy to edit, and nothing changes on the widget until setPalette.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
    // Without this a child widget such as the frequency frame would not paint its Window colour,
    // and the parent would show through.
    widget->setAutoFillBackground(true);
}

void SetTextColor(QWidget *widget, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::ButtonText, text);
    widget->setPalette(palette);
}

QLabel *MakeLabel(const QString &text, QWidget *parent, const QRect &place, const QFont &font)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font);
    SetTextColor(label, Qt::white);
    label->setGeometry(place);
    return label;
}

void MakeGroup(const QString &title, const QStringList &items, QWidget *parent, int left, int top)
{
    // The items share the height below the title in one column, as on the panel.
    constexpr int kWidthOfGroup = 85, kHeightOfGroup = 145, kTitle = 14, kMargin = 4;
    auto *group = new QGroupBox(title, parent);
    group->setGeometry(left, top, kWidthOfGroup, kHeightOfGroup);
    group->setFont(PixelFont(QStringLiteral("メイリオ"), 11));
    SetTextColor(group, Qt::white);
    // Integer division: six items get (145 - 14 - 4) / 6 = 21 pixels each, five get 25, and the
    // remainder stays empty at the bottom. The list must not be empty, as its size is the divisor.
    const int itemHeight = (kHeightOfGroup - kTitle - kMargin) / int(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), group);
        // The place is relative to the group box: from x = 8 with a width of 85 - 12 = 73, the
        // button ends 4 pixels before the right edge.
        button->setGeometry(kMargin * 2, kTitle + i * itemHeight, kWidthOfGroup - kMargin * 3,
                            itemHeight);
        // Radio buttons with the same parent exclude one another, so each group keeps a single
        // choice, at first the top one.
        button->setChecked(i == 0);
    }
}

void MakeCombo(QWidget *parent, const QRect &place, bool editable)
{
    auto *combo = new QComboBox(parent);
    combo->setGeometry(place);
    combo->setFont(PixelFont(QStringLiteral("メイリオ"), 13));
    combo->setEditable(editable);
}

QPushButton *MakeButton(const QString &caption, QWidget *parent, int left, int top, int width)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(left, top, width, 26);
    button->setFont(PixelFont(QStringLiteral("メイリオ"), 12));
    return button;
}

} // namespace

StockPanel::StockPanel(bool withTrcv, QWidget *parent) : QWidget(parent)
{
    setFixedSize(kWidth, kHeight);
    // Children without a font of their own, such as the spin box, inherit this one.
    setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    Fill(this, QColor(78, 78, 78), Qt::white);
    BuildFrequencyPanel();
    BuildSelectors();
    BuildControls(withTrcv);
}

void StockPanel::BuildFrequencyPanel()
{
    auto *panel = new QFrame(this);
    panel->setGeometry(17, 11, 369, 96);
    panel->setFrameShape(QFrame::Box);
    Fill(panel, Qt::black, Qt::white);

    const QFont digitFont = PixelFont(QStringLiteral("Arial"), 61);
    for (int i = 0; i < 7; ++i) {
        // Cells are 45 wide at a step of 46, which leaves a 1 pixel gap; the last one starts at 30
        // + 46 * 6 = 306 and ends at 351, inside the 369 wide frame.
        QLabel *digit = MakeLabel(QStringLiteral("8"), panel, QRect(30 + 46 * i, 15, 45, 73), digitFont);
        digit->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // The frame owns the label; the array keeps a plain pointer for SetDigits, Digits and
        // Digit.
        m_digits[size_t(i)] = digit;
    }
    const QFont dotFont = PixelFont(QStringLiteral("Tahoma"), 16);
    // The dots straddle the gaps after index 1 (1 MHz) and index 4 (1 kHz). They are made after
    // the digits, so they stack above the cells they overlap.
    for (int left : {113, 253})
        MakeLabel(QStringLiteral("・"), panel, QRect(left, 63, 12, 12), dotFont);
}

void StockPanel::BuildSelectors()
{
    MakeGroup(QStringLiteral("MODE"), {"LSB", "USB", "CW", "DSB", "FSK", "FAX"}, this, 392, 5);
    MakeGroup(QStringLiteral("BANDWIDTH"), {"300Hz", "1KHz", "3KHz", "6KHz", "12KHz"}, this, 483, 6);
}

void StockPanel::BuildControls(bool withTrcv)
{
    MakeCombo(this, QRect(574, 11, 136, 28), false);
    MakeCombo(this, QRect(574, 43, 136, 28), false);
    MakeCombo(this, QRect(69, 121, 183, 28), true);

    MakeButton(QStringLiteral("SCAN"), this, 716, 13, 65);
    MakeButton(QStringLiteral("MSCAN"), this, 716, 45, 65);
    MakeButton(QStringLiteral("SET"), this, 645, 123, 65);
    // The button is made in both cases. An explicit hide holds when the panel is shown later, so
    // it then costs no painting.
    MakeButton(QStringLiteral("TRCV"), this, 716, 123, 65)->setVisible(withTrcv);
    MakeButton(QStringLiteral("接続"), this, 574, 123, 65);
    MakeButton(QStringLiteral("MW"), this, 260, 123, 44);
    MakeButton(QStringLiteral("DEL"), this, 309, 123, 44);

    const QFont labelFont = PixelFont(QStringLiteral("Tahoma"), 11);
    // The empty rectangle gives just the position; adjustSize then takes the size from the text
    // and font.
    MakeLabel(QStringLiteral("SCAN PERIOD"), this, QRect(635, 82, 0, 0), labelFont)->adjustSize();
    MakeLabel(QStringLiteral("sec"), this, QRect(763, 87, 0, 0), labelFont)->adjustSize();
    auto *spin = new QSpinBox(this);
    spin->setGeometry(716, 77, 41, 22);
    spin->setValue(2);
}

void StockPanel::SetDigits(QByteArrayView digits)
{
    // Reads indexes 0 to 6 without looking at the length, so the caller must pass at least seven
    // characters.
    for (int i = 0; i < 7; ++i)
        m_digits[size_t(i)]->setText(QString(QLatin1Char(digits[i])));
}

QByteArray StockPanel::Digits() const
{
    QByteArray digits;
    // Goes in the order SetDigits writes, so the result can be compared directly with the digits
    // that were set.
    for (const QLabel *digit : m_digits)
        digits += digit->text().toLatin1();
    return digits;
}
