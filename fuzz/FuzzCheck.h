// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, and a check
// that aborts with the failed condition, so a broken rule is a finding just as
// a crash is.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

// A rule broken by a fault that is reported but not fixed yet (in code this
// folder does not own), for inputs of the one narrow shape that shows it:
// noted once per run on stderr as "known fault: <what>", and the input is let
// go. With QTX_FUZZ_STRICT=1 in the environment it aborts as a check does.
inline void KnownFault(const char *what)
{
    static const bool strict = std::getenv("QTX_FUZZ_STRICT") && *std::getenv("QTX_FUZZ_STRICT") == '1';
    static bool noted = false;
    if (strict) {
        std::fprintf(stderr, "known fault (strict): %s\n", what);
        std::abort();
    }
    if (!noted)
        std::fprintf(stderr, "known fault: %s\n", what);
    noted = true;
}

inline QByteArrayView Bytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Cuts the input at its first NUL bytes into count fields; the last field is
// the rest. Missing fields are empty.
inline QList<QByteArrayView> Fields(QByteArrayView input, int count)
{
    QList<QByteArrayView> fields;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype nul = input.indexOf('\0');
        if (nul < 0) {
            fields.append(input);
            input = {};
            continue;
        }
        fields.append(input.first(nul));
        input = input.sliced(nul + 1);
    }
    fields.append(input);
    return fields;
}

} // namespace fuzz
