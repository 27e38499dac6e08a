#pragma once
// Editor window for the scan list. A shell for now: the window with its
// caption, created hidden; the editing itself is not in it yet.
#include <QWidget>

class TSCANForm : public QWidget {
    Q_OBJECT
public:
    explicit TSCANForm(QWidget *parent = nullptr);
};
