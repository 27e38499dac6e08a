#include "channels/MScan.h"

TMScanForm::TMScanForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TMScanForm"));
    setWindowTitle(QStringLiteral("メモリースキャンの編集"));
}
