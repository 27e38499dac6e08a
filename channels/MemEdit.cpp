#include "channels/MemEdit.h"

TMemEditForm::TMemEditForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TMemEditForm"));
    setWindowTitle(QStringLiteral("メモリー編集"));
}
