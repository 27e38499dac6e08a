#pragma once
// Editor window for the memory list. A shell for now: the window with its
// caption, created hidden; the editing itself is not in it yet.
#include <QWidget>

class TMemEditForm : public QWidget {
    Q_OBJECT
public:
    explicit TMemEditForm(QWidget *parent = nullptr);
};
