// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlCommand.h"

#include <array>
#include <optional>
#include <utility>

namespace {

using Id = TRigctlCommandId;
using Shape = TRigctlShape;

// Turns one line of text into requests. The line is first cut at blanks into words, then a reader
// walks them: it looks each command up in a fixed table, copies what the table says of it into a
// request and collects the words that belong to it. Text left over in a word goes back to the
// reader, which takes it before the next word, so commands come out in the order they were
// written. Nothing here reports an error: an unknown long name or a missing word shows only in the
// request itself.
struct TCommandInfo {
    char Short; // 0: long name only
    const char *Long;
    // Leaves out the optional VFO name, which TakeWords reads in addition.
    int Words;  // as Hamlib 4.5's rigctl lists them
    // Rows that give only three fields fall back to this. Their word count still matters: in "L AF
    // 0.5 f" both words go to set_level, and only "f" is read as the next command.
    Id Command = Id::NotImplemented;
    Shape Layout = Shape::Set;
    bool ValueEndsLine = false; // as rigctld 4.5 writes get_powerstat and get_lock_mode
};

// Every command of Hamlib 4.5's rigctl; those answered from the panel first.
constexpr std::array kCommands{
    TCommandInfo{'f', "get_freq", 0, Id::GetFreq, Shape::Get},
    TCommandInfo{'F', "set_freq", 1, Id::SetFreq, Shape::Set},
    TCommandInfo{'m', "get_mode", 0, Id::GetMode, Shape::Get},
    TCommandInfo{'M', "set_mode", 2, Id::SetMode, Shape::Set},
    TCommandInfo{'v', "get_vfo", 0, Id::GetVfo, Shape::Get},
    TCommandInfo{'V', "set_vfo", 1, Id::SetVfo, Shape::Set},
    TCommandInfo{'s', "get_split_vfo", 0, Id::GetSplitVfo, Shape::Get},
    TCommandInfo{'S', "set_split_vfo", 2, Id::SetSplitVfo, Shape::Set},
    TCommandInfo{'t', "get_ptt", 0, Id::GetPtt, Shape::Get},
    TCommandInfo{'T', "set_ptt", 1, Id::SetPtt, Shape::Set},
    TCommandInfo{0, "get_powerstat", 0, Id::GetPowerstat, Shape::Get, true},
    TCommandInfo{0, "get_lock_mode", 0, Id::GetLockMode, Shape::GetStatus, true},
    TCommandInfo{0, "chk_vfo", 0, Id::ChkVfo, Shape::ChkVfo},
    TCommandInfo{0, "dump_state", 0, Id::DumpState, Shape::DumpState},
    TCommandInfo{'q', "", 0, Id::Quit, Shape::Quit},
    TCommandInfo{'Q', "", 0, Id::Quit, Shape::Quit},
    TCommandInfo{'I', "set_split_freq", 1}, TCommandInfo{'i', "get_split_freq", 0},
    TCommandInfo{'X', "set_split_mode", 2}, TCommandInfo{'x', "get_split_mode", 0},
    TCommandInfo{'K', "set_split_freq_mode", 3}, TCommandInfo{'k', "get_split_freq_mode", 0},
    TCommandInfo{'N', "set_ts", 1}, TCommandInfo{'n', "get_ts", 0},
    TCommandInfo{'L', "set_level", 2}, TCommandInfo{'l', "get_level", 1},
    TCommandInfo{'U', "set_func", 2}, TCommandInfo{'u', "get_func", 1},
    TCommandInfo{'P', "set_parm", 2}, TCommandInfo{'p', "get_parm", 1},
    TCommandInfo{'G', "vfo_op", 1}, TCommandInfo{'g', "scan", 2},
    TCommandInfo{'A', "set_trn", 1}, TCommandInfo{'a', "get_trn", 0},
    TCommandInfo{'R', "set_rptr_shift", 1}, TCommandInfo{'r', "get_rptr_shift", 0},
    TCommandInfo{'O', "set_rptr_offs", 1}, TCommandInfo{'o', "get_rptr_offs", 0},
    TCommandInfo{'C', "set_ctcss_tone", 1}, TCommandInfo{'c', "get_ctcss_tone", 0},
    TCommandInfo{'D', "set_dcs_code", 1}, TCommandInfo{'d', "get_dcs_code", 0},
    TCommandInfo{0, "set_ctcss_sql", 1}, TCommandInfo{0, "get_ctcss_sql", 0},
    TCommandInfo{0, "set_dcs_sql", 1}, TCommandInfo{0, "get_dcs_sql", 0},
    TCommandInfo{'E', "set_mem", 1}, TCommandInfo{'e', "get_mem", 0},
    TCommandInfo{'H', "set_channel", 1}, TCommandInfo{'h', "get_channel", 2},
    TCommandInfo{'B', "set_bank", 1}, TCommandInfo{'_', "get_info", 0},
    TCommandInfo{'J', "set_rit", 1}, TCommandInfo{'j', "get_rit", 0},
    TCommandInfo{'Z', "set_xit", 1}, TCommandInfo{'z', "get_xit", 0},
    TCommandInfo{'Y', "set_ant", 2}, TCommandInfo{'y', "get_ant", 1},
    TCommandInfo{0, "set_powerstat", 1},
    TCommandInfo{0, "send_dtmf", 1}, TCommandInfo{0, "recv_dtmf", 0},
    TCommandInfo{'*', "reset", 1}, TCommandInfo{'w', "send_cmd", 1},
    TCommandInfo{'W', "send_cmd_rx", 2}, TCommandInfo{'b', "send_morse", 1},
    TCommandInfo{0, "stop_morse", 0}, TCommandInfo{0, "wait_morse", 0},
    TCommandInfo{0, "send_voice_mem", 1}, TCommandInfo{0, "get_dcd", 0},
    TCommandInfo{0, "set_twiddle", 1}, TCommandInfo{0, "get_twiddle", 0},
    TCommandInfo{0, "uplink", 1}, TCommandInfo{0, "set_cache", 1}, TCommandInfo{0, "get_cache", 0},
    TCommandInfo{'2', "power2mW", 3}, TCommandInfo{'4', "mW2power", 3},
    TCommandInfo{'1', "dump_caps", 0}, TCommandInfo{'3', "dump_conf", 0},
    TCommandInfo{0, "set_vfo_opt", 1}, TCommandInfo{0, "get_vfo_info", 1},
    TCommandInfo{0, "get_rig_info", 0}, TCommandInfo{0, "get_vfo_list", 0},
    TCommandInfo{0, "get_modes", 0}, TCommandInfo{0, "get_clock", 0}, TCommandInfo{0, "set_clock", 1},
    TCommandInfo{0, "halt", 0}, TCommandInfo{0, "pause", 1}, TCommandInfo{0, "password", 1},
    TCommandInfo{0, "get_mode_bandwidths", 1},
    TCommandInfo{0, "set_separator", 1}, TCommandInfo{0, "get_separator", 0},
    TCommandInfo{0, "set_lock_mode", 1}, TCommandInfo{0, "send_raw", 2},
};

// CR counts as a blank, so a line that ended in CR LF leaves no stray CR on its last word.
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
        // Trailing blanks bring the loop here with nothing read. No empty word may be added, as
        // ReadCommand looks at a word's first character unchecked.
        if (i > start)
            words.append(line.sliced(start, i - start).toByteArray());
    }
    return words;
}

// Returns 0 for a character that is no prefix, which is also the request's mark for a plain
// answer.
char SeparatorFor(char prefix)
{
    switch (prefix) {
    case '+': return '\n';
    case ';': case '|': case ',': return prefix;
    default: return 0;
    }
}

const TCommandInfo *FindShort(char c)
{
    for (const TCommandInfo &info : kCommands) {
        if (info.Short == c)
            return &info;
    }
    return nullptr;
}

const TCommandInfo *FindLong(QByteArrayView name)
{
    for (const TCommandInfo &info : kCommands) {
        // The quit rows have an empty long name; without the first test a lone "\" would match
        // them and end the connection instead of staying unknown.
        if (*info.Long != 0 && name == info.Long)
            return &info;
    }
    return nullptr;
}

// The commands answered from the panel's tuning take a VFO name first
// (clients in VFO mode send one).
bool TakesVfo(Id id)
{
    // SetVfo is left out because its one ordinary word is itself a VFO name: listed here, "V VFOA"
    // would take VFOA as the optional name and then look for another word.
    switch (id) {
    case Id::GetFreq: case Id::SetFreq: case Id::GetMode: case Id::SetMode: case Id::GetVfo:
    case Id::GetSplitVfo: case Id::SetSplitVfo: case Id::GetPtt: case Id::SetPtt:
        return true;
    default:
        return false;
    }
}

bool IsVfoName(QByteArrayView word)
{
    static constexpr std::array kVfoNames{"VFOA", "VFOB", "VFOC", "VFO", "currVFO", "Main", "MainA", "MainB",
                                          "MainC", "Sub", "SubA", "SubB", "SubC", "MEM", "TX", "RX", "Other"};
    for (const char *name : kVfoNames) {
        // The whole word must match, in any case: "vfoa" is a name, "VFOA7" is not. An empty view,
        // which peek gives at the end of the line, matches none.
        if (word.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Reads the commands of a line, word by word.
class TLineReader {
public:
    explicit TLineReader(QList<QByteArray> words) : words_(std::move(words)) {}

    QList<TRigctlRequest> ReadAll()
    {
        QList<TRigctlRequest> requests;
        while (!pending_.isEmpty() || next_ < words_.size()) {
            // The rest of a word goes before the next word. It is emptied as it is taken, so that
            // ReadCommand can leave a new rest; each pass uses up at least one character, which
            // ends the loop.
            QByteArray word = pending_.isEmpty() ? words_[next_++] : std::exchange(pending_, {});
            std::optional<TRigctlRequest> request = ReadCommand(std::move(word));
            if (request)
                requests.append(std::move(*request));
        }
        return requests;
    }

private:
    std::optional<TRigctlRequest> ReadCommand(QByteArray word)
    {
        // Starts out as Unknown, and the early returns below rely on that. The separator lives in
        // this one request, so in "+fm" the prefix covers "f" while "m" is answered plainly.
        TRigctlRequest request;
        request.Separator = SeparatorFor(word.front());
        if (request.Separator != 0) {
            word.remove(0, 1);
            if (word.isEmpty()) { // "+ f": prefix and command apart
                if (next_ >= words_.size())
                    return request; // a prefix alone: answered as unknown
                word = words_[next_++];
            }
        }
        // A long name fills its whole word, so its arguments can only come from later words; hence
        // the empty first word given to TakeWords.
        if (word.startsWith('\\')) {
            const QByteArrayView name = QByteArrayView(word).sliced(1);
            const TCommandInfo *info = FindLong(name);
            if (!info) {
                // The words after an unknown name are not skipped, since their number is not
                // known: "\foo f" gives an unknown request named foo, then get_freq.
                request.Name = name.toByteArray();
                return request;
            }
            Identify(request, *info);
            TakeWords(request, *info, {});
            return request;
        }
        const TCommandInfo *info = FindShort(word.front());
        QByteArray rest = word.sliced(1);
        if (!info) {
            // With "?f" the "?" gives no request and "f" is read on the next pass.
            pending_ = rest; // not a command: the rest of the word is read on
            return std::nullopt;
        }
        Identify(request, *info);
        TakeWords(request, *info, rest);
        return request;
    }

    // Leaves Separator alone, which ReadCommand has already set from the prefix.
    static void Identify(TRigctlRequest &request, const TCommandInfo &info)
    {
        request.Id = info.Command;
        request.Shape = info.Layout;
        request.Name = info.Long;
        request.ValueEndsLine = info.ValueEndsLine;
    }

    // The command's words: first the rest of its own word, then the next
    // words of the line, as many as there are.
    void TakeWords(TRigctlRequest &request, const TCommandInfo &info, QByteArray first)
    {
        // Hands out the rest of the command's own word once and whole, then moves along the line:
        // "MUSB 2400" gives USB, then 2400.
        const auto take = [&]() -> std::optional<QByteArray> {
            if (!first.isEmpty())
                return std::exchange(first, {});
            if (next_ < words_.size())
                return words_[next_++];
            return std::nullopt;
        };
        // Looks at what take would return next without using it up, so both must keep the same
        // order.
        const auto peek = [&]() -> QByteArrayView {
            return !first.isEmpty() ? QByteArrayView(first) : next_ < words_.size() ? QByteArrayView(words_[next_])
                                                                                      : QByteArrayView();
        };
        // Makes Args one longer when a name is there: "F VFOA 7050000" gives two, "F 7050000" one.
        // Whoever reads Args has to allow for both.
        if (TakesVfo(info.Command) && IsVfoName(peek()))
            request.Args.append(*take());
        for (int n = 0; n < info.Words; ++n) {
            std::optional<QByteArray> w = take();
            if (!w)
                break; // too few: the command answers that
            request.Args.append(std::move(*w));
        }
        // Text is left here only if no take was made, that is, for a command without words and
        // with no VFO name attached.
        if (!first.isEmpty())
            pending_ = first; // "fm": the rest of the word is the next commands
    }

    // Never holds an empty word, see SplitWords.
    QList<QByteArray> words_;
    // The first word not yet taken; it only moves forward, and ReadCommand and TakeWords both
    // advance it.
    qsizetype next_ = 0;
    QByteArray pending_; // the rest of a word, read as the next command
};

} // namespace

QList<TRigctlRequest> ParseRigctlLine(QByteArrayView line)
{
    // The words are copies, so the caller's buffer is needed only during this call.
    return TLineReader(SplitWords(line)).ReadAll();
}
