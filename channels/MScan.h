#pragma once
// Editor window for the memory-scan and group lists. A shell for now: the window with its
// caption, created hidden; the editing itself is not in it yet.
#include <QWidget>

class TMScanForm : public QWidget {
    Q_OBJECT
public:
    explicit TMScanForm(QWidget *parent = nullptr);
};
