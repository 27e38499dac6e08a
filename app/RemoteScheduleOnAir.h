// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The schedule's broadcasts on the air now as the remote page shows them:
// the rows of the schedule window's model (its filters hold), at most
// kMaxRows, and a tap that tunes as a double click on the row does.
#include "common/RemoteOnAir.h"

class TScheduleModel;

class TRemoteScheduleOnAir : public TRemoteOnAir {
public:
    static constexpr int kMaxRows = 200;
    explicit TRemoteScheduleOnAir(TScheduleModel &model) : m_model(model) {}
    QList<TRow> Rows() const override;
    QString Tune(int row) override;

private:
    TScheduleModel &m_model;
};
