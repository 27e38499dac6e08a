#include "channels/Scan.h"

TSCANForm::TSCANForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TSCANForm"));
    setWindowTitle(QStringLiteral("スキャン・データの設定"));
}
