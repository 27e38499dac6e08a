// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlCommand.h"

#include <array>

namespace {

struct TCommandInfo {
    char Short; // 0: long name only
    const char *Long;
    TRigctlCommandId Id;
    TRigctlShape Shape;
    bool ValueEndsLine = false; // as rigctld 4.5 writes these two
};

using Id = TRigctlCommandId;
using Shape = TRigctlShape;

constexpr std::array kCommands{
    TCommandInfo{'f', "get_freq", Id::GetFreq, Shape::Get},
    TCommandInfo{'F', "set_freq", Id::SetFreq, Shape::Set},
    TCommandInfo{'m', "get_mode", Id::GetMode, Shape::Get},
    TCommandInfo{'M', "set_mode", Id::SetMode, Shape::Set},
    TCommandInfo{'v', "get_vfo", Id::GetVfo, Shape::Get},
    TCommandInfo{'V', "set_vfo", Id::SetVfo, Shape::Set},
    TCommandInfo{'s', "get_split_vfo", Id::GetSplitVfo, Shape::Get},
    TCommandInfo{'S', "set_split_vfo", Id::SetSplitVfo, Shape::Set},
    TCommandInfo{'t', "get_ptt", Id::GetPtt, Shape::Get},
    TCommandInfo{'T', "set_ptt", Id::SetPtt, Shape::Set},
    TCommandInfo{0, "get_powerstat", Id::GetPowerstat, Shape::Get, true},
    TCommandInfo{0, "get_lock_mode", Id::GetLockMode, Shape::GetStatus, true},
    TCommandInfo{0, "chk_vfo", Id::ChkVfo, Shape::ChkVfo},
    TCommandInfo{0, "dump_state", Id::DumpState, Shape::DumpState},
    TCommandInfo{'q', "", Id::Quit, Shape::Quit},
    TCommandInfo{'Q', "", Id::Quit, Shape::Quit},
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

QList<QByteArray> SplitWords(QByteArrayView line)
{
    QList<QByteArray> words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i]))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && !IsSpace(line[i]))
            ++i;
        if (i > start)
            words.append(line.sliced(start, i - start).toByteArray());
    }
    return words;
}

char SeparatorFor(char prefix)
{
    switch (prefix) {
    case '+': return '\n';
    case ';': case '|': case ',': return prefix;
    default: return 0;
    }
}

void Identify(TRigctlRequest &request, const TCommandInfo &info)
{
    request.Id = info.Id;
    request.Shape = info.Shape;
    request.Name = info.Long;
    request.ValueEndsLine = info.ValueEndsLine;
}

} // namespace

std::optional<TRigctlRequest> ParseRigctlLine(QByteArrayView line)
{
    QList<QByteArray> words = SplitWords(line);
    if (words.isEmpty())
        return std::nullopt;

    TRigctlRequest request;
    QByteArray command = words.takeFirst();
    request.Separator = SeparatorFor(command.front());
    if (request.Separator != 0) {
        command.remove(0, 1);
        if (command.isEmpty()) { // "+ f": prefix and command apart
            if (words.isEmpty())
                return request;
            command = words.takeFirst();
        }
    }

    if (command.startsWith('\\')) {
        const QByteArrayView name = QByteArrayView(command).sliced(1);
        for (const TCommandInfo &info : kCommands) {
            if (*info.Long != 0 && name == info.Long)
                Identify(request, info);
        }
        if (request.Id == Id::Unknown)
            request.Name = name.toByteArray();
    } else {
        for (const TCommandInfo &info : kCommands) {
            if (info.Short == command.front())
                Identify(request, info);
        }
        if (command.size() > 1) // "F7050000": the rest is the first word
            words.prepend(command.sliced(1));
    }
    request.Args = std::move(words);
    return request;
}
