// SPDX-License-Identifier: GPL-3.0-or-later
// Baselines of the start-up benchmark: the barest Qt window program, a window
// of the panel's size and nothing else; with --text the same window showing
// one line of Japanese text, so that it pays the font set-up a window with
// text pays. SIGTERM ends it by the default action.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(794, 162);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        auto *label = new QLabel(QStringLiteral("QTX-57Aへ接続しました 7.050.00 MHz"), &window);
        label->move(20, 20);
    }
    window.show();
    return app.exec();
}
