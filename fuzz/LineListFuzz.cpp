// SPDX-License-Identifier: GPL-3.0-or-later
// A whole list file read as lines. Rules: no line keeps a line break; the
// lines written out read back as the same lines, each ended by CR LF; a line
// with "=" is its name, "=", its value; a name lookup finds a line with that
// name no later than the line itself; a memory scan takes at most one step
// per line, each the first ten value characters.
#include "core/Records.h"
#include "common/LineList.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView text = fuzz::Bytes(data, size);
    const LineList list(LineList::splitText(text.toByteArray()));
    QByteArray expected;
    for (const QByteArray &line : list.lines()) {
        FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
        expected += line + "\r\n";
    }
    const QByteArray written = list.toText();
    FUZZ_CHECK(written == expected);
    FUZZ_CHECK(LineList(LineList::splitText(written)) == list);

    const int lookups = std::min(list.count(), 64); // lookups are linear: keep an input quick
    for (int i = 0; i < lookups; ++i) {
        const QByteArray &line = list.line(i);
        if (line.contains('='))
            FUZZ_CHECK(list.name(i) + '=' + list.value(i) == line);
        else
            FUZZ_CHECK(list.name(i).isEmpty() && list.value(i).isEmpty());
        const int found = list.findName(list.name(i));
        FUZZ_CHECK(found >= 0 && found <= i);
        FUZZ_CHECK(list.valueByName(list.name(i)) == list.value(found));
        FUZZ_CHECK(list.findRow(line) >= 0 && list.findRow(line) <= i);
    }
    if (!list.isEmpty()) {
        const int group = GroupRowNumber(list.line(0));
        const QList<QByteArray> steps = MemoryScanSteps(list, group);
        FUZZ_CHECK(steps.size() <= list.count());
        for (const QByteArray &step : steps)
            FUZZ_CHECK(step.size() <= 10);
    }
    return 0;
}
