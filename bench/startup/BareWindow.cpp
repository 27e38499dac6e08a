// Baseline of the start-up benchmark: the barest Qt window program, a window
// of the panel's size and nothing else. SIGTERM ends it by the default action.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(794, 162);
    window.show();
    return app.exec();
}
