// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's face rebuilt from stock Qt widgets with the same places,
// sizes and fonts: the yardstick that the panel-button window is measured
// against. Only the digit labels are reachable; the rest is static.
#include <QByteArray>
#include <QWidget>
#include <array>

class QLabel;

class StockPanel : public QWidget {
public:
    // withTrcv: whether the TRCV button is shown, as on the window measured.
    explicit StockPanel(bool withTrcv, QWidget *parent = nullptr);

    // Seven characters, index 0 for the 10 MHz cell ... index 6 for 10 Hz.
    void SetDigits(QByteArrayView digits);
    QByteArray Digits() const;
    QLabel *Digit(int index) const { return m_digits.at(size_t(index)); }

private:
    void BuildFrequencyPanel();
    void BuildSelectors();
    void BuildControls(bool withTrcv);

    std::array<QLabel *, 7> m_digits{};
};
