// SPDX-License-Identifier: GPL-3.0-or-later
// Line assembly fed arbitrary chunks. Each chunk is a length byte and that
// many bytes. Rules: pending text stays within MaxPending and holds no CR; a
// one-byte "C" chunk is handed over as "C" alone; a "C" that begins a line is
// the handshake answer; every other line is the tail of its CR-ended stretch
// of the stream (CR included), never begins with "C", holds at most
// MaxPending bytes before its CR, and is the whole stretch without its
// leading answers when that is short enough; one line per CR.
#include "fuzz/FuzzCheck.h"
#include "serial/LineAssembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArrayView input = fuzz::Bytes(data, size);
    LineAssembler assembler;
    QByteArray stream;     // every byte of the chunks that are not the handshake
    QList<QByteArray> lines;
    while (!input.isEmpty()) {
        const qsizetype length = std::min<qsizetype>(uint8_t(input.front()), input.size() - 1);
        const QByteArrayView chunk = input.sliced(1, length);
        input = input.sliced(1 + length);
        const bool handshake = chunk == QByteArrayView("C");
        int handed = 0;
        assembler.feed(chunk, [&](const QByteArray &line) {
            if (line == "C")
                return;
            ++handed;
            FUZZ_CHECK(!handshake);
            FUZZ_CHECK(!line.startsWith('C'));
            lines.append(line);
        });
        if (!handshake) {
            stream += chunk;
            FUZZ_CHECK(handed == chunk.count('\r'));
        }
        FUZZ_CHECK(assembler.pending().size() <= LineAssembler::MaxPending);
        FUZZ_CHECK(!assembler.pending().contains('\r'));
    }
    const QList<QByteArray> stretches = stream.split('\r');
    FUZZ_CHECK(lines.size() == stretches.size() - 1);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray whole = stretches.at(i) + '\r';
        qsizetype answers = 0;
        while (answers < whole.size() && whole.at(answers) == 'C')
            ++answers;
        const QByteArray line = whole.sliced(answers);
        FUZZ_CHECK(lines.at(i).size() <= LineAssembler::MaxPending + 1);
        FUZZ_CHECK(whole.endsWith(lines.at(i)));
        if (line.size() <= LineAssembler::MaxPending + 1)
            FUZZ_CHECK(lines.at(i) == line);
    }
    FUZZ_CHECK(stretches.last().endsWith(assembler.pending()));
    return 0;
}
