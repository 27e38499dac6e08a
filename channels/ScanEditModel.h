// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The scan-range editor's state and operations over the scan list (TScanRange
// lines): the name=value editor with a start and a stop frequency field.
// Nothing checks that the start lies below the stop.
#include "channels/NameValueEditor.h"

class TScanEditModel : public TNameValueEditor {
public:
    // The scan combo's item to select: the one at comboIndex (its selection
    // before the close, -1 for none) while that index still exists.
    int Close(int comboIndex) const;

protected:
    std::optional<QByteArray> FormatEntryLine() override;
    void ShowValue(QByteArrayView value) override;
};
