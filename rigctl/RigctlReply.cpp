// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigctl/RigctlReply.h"

namespace {

// Lays out a reply as bytes. FormatRigctlReply picks the plain form when the request's separator
// is 0 and the extended form otherwise; the request's shape then decides the layout, and the reply
// supplies the code, fields or block.
QByteArray Status(int code)
{
    return "RPRT " + QByteArray::number(code) + '\n';
}

QByteArray PlainReply(const TRigctlRequest &request, const TRigctlReply &reply)
{
    QByteArray out;
    switch (request.Shape) {
    case TRigctlShape::Get:
    case TRigctlShape::GetStatus:
        if (reply.Code != rigctl::kOk)
            return Status(reply.Code);
        // A successful Get ends with its values and no status line, so a mode and passband come
        // out as just two lines.
        for (const TRigctlField &field : reply.Fields)
            out += field.Value + '\n';
        if (request.Shape == TRigctlShape::GetStatus)
            out += Status(reply.Code);
        return out;
    case TRigctlShape::ChkVfo:
        // value(0) gives an empty field when the list is empty, where indexing would be invalid.
        return reply.Fields.value(0).Value + '\n';
    case TRigctlShape::DumpState:
        return reply.Code == rigctl::kOk ? reply.Block : Status(reply.Code);
    case TRigctlShape::Set:
    case TRigctlShape::Quit:
        break;
    }
    return Status(reply.Code);
}

QByteArray ExtendedHeader(const TRigctlRequest &request)
{
    QByteArray header = request.Name + ':';
    if (!request.Args.isEmpty())
        header += ' ' + request.Args.join(' ');
    return header;
}

QByteArray ExtendedReply(const TRigctlRequest &request, const TRigctlReply &reply)
{
    const char sep = request.Separator;
    switch (request.Shape) {
    case TRigctlShape::ChkVfo: // rigctld adds an empty line for the other separators
        return "ChkVFO: " + reply.Fields.value(0).Value + (sep == '\n' ? "\n" : "\n\n");
    case TRigctlShape::Quit:
        return Status(reply.Code);
    case TRigctlShape::DumpState:
        // Nothing is put between the block and the status, so the block has to bring its own final
        // line break.
        return ExtendedHeader(request) + sep + reply.Block + Status(reply.Code);
    case TRigctlShape::Get:
    case TRigctlShape::GetStatus:
    case TRigctlShape::Set:
        break;
    }
    QByteArray out = ExtendedHeader(request) + sep;
    // On failure the values are left out, but the header and the status still go out. With ';' as
    // separator, a frequency reads "Frequency: 7100000;" after the header, then "RPRT 0".
    if (reply.Code == rigctl::kOk) {
        for (const TRigctlField &field : reply.Fields)
            out += field.Label + ": " + field.Value + (request.ValueEndsLine ? '\n' : sep);
    }
    return out + Status(reply.Code);
}

} // namespace

QByteArray FormatRigctlReply(const TRigctlRequest &request, const TRigctlReply &reply)
{
    if (request.Id == TRigctlCommandId::Unknown) // no name to echo
        return Status(reply.Code);
    return request.Separator == 0 ? PlainReply(request, reply) : ExtendedReply(request, reply);
}
