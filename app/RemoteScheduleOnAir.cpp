// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RemoteScheduleOnAir.h"

#include "app/ScheduleForm.h"
#include "schedule/ScheduleModel.h"
#include <algorithm>

// Hands the schedule model's rows to the remote page as text and tunes by row number. Rows and
// Tune apply the same cap, so an index from Rows is accepted by Tune as long as the model has not
// shrunk since.
QList<TRemoteOnAir::TRow> TRemoteScheduleOnAir::Rows() const
{
    QList<TRow> rows;
    const int count = std::min(m_model.rowCount(), kMaxRows);
    for (int row = 0; row < count; ++row) {
        rows.append({m_model.Text(row, TScheduleModel::Khz), m_model.Text(row, TScheduleModel::Time),
                     m_model.Text(row, TScheduleModel::Station), m_model.Text(row, TScheduleModel::Language),
                     m_model.Text(row, TScheduleModel::Target)});
    }
    return rows;
}

QString TRemoteScheduleOnAir::Tune(int row)
{
    // Checked against the model as it is now: with 250 rows the last accepted index is 199, with 3
    // rows it is 2.
    if (row < 0 || row >= std::min(m_model.rowCount(), kMaxRows))
        return {};
    switch (m_model.Tune(row)) {
    case TScheduleModel::TTune::OutOfRange:
        return TScheduleForm::kOutOfRange;
    case TScheduleModel::TTune::NotConnected:
        return TScheduleForm::kNotConnected;
    case TScheduleModel::TTune::NotReceivable:
        return TScheduleForm::NotReceivableText();
    default:
        return {};
    }
}
