// SPDX-License-Identifier: GPL-3.0-or-later
#include "flrig/FlrigValue.h"

#include <cmath>

// Builds typed values, reads them back loosely as numbers or text, and writes them as XML-RPC. The
// factories set Type together with the field it selects, and Number, AsText and FlrigValueXml
// switch on Type to find that field again, so a value filled by hand must keep the two in step.
// FlrigValueXml calls itself for the items of arrays and structs; FlrigResponseXml and
// FlrigFaultXml wrap its output in a whole document.
TFlrigValue TFlrigValue::String(QByteArray text)
{
    TFlrigValue v;
    v.Text = std::move(text);
    return v;
}

TFlrigValue TFlrigValue::Integer(qint64 value)
{
    TFlrigValue v;
    v.Type = TType::Int;
    v.Int = value;
    return v;
}

TFlrigValue TFlrigValue::Real(double value)
{
    TFlrigValue v;
    v.Type = TType::Double;
    v.Double = value;
    return v;
}

TFlrigValue TFlrigValue::List(QList<TFlrigValue> items)
{
    TFlrigValue v;
    v.Type = TType::Array;
    v.Items = std::move(items);
    return v;
}

TFlrigValue TFlrigValue::Strings(const QList<QByteArray> &texts)
{
    QList<TFlrigValue> items;
    for (const QByteArray &text : texts)
        items.append(String(text));
    return List(std::move(items));
}

std::optional<double> TFlrigValue::Number() const
{
    switch (Type) {
    case TType::Int:
    case TType::Bool:
        return double(Int);
    case TType::Double:
        return std::isfinite(Double) ? std::optional<double>(Double) : std::nullopt;
    case TType::String: {
        bool ok = false;
        const double value = Text.trimmed().toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    case TType::Array:
    case TType::Struct:
        break;
    }
    return std::nullopt;
}

std::optional<QByteArray> TFlrigValue::AsText() const
{
    switch (Type) {
    case TType::String: return Text;
    case TType::Int:
    case TType::Bool: return QByteArray::number(Int);
    // Fixed notation with six decimals and no exponent: 7.5 becomes "7.500000".
    case TType::Double: return QByteArray::number(Double, 'f', 6);
    case TType::Array:
    case TType::Struct: break;
    }
    return std::nullopt;
}

namespace {

QByteArray Escaped(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    // One pass over the source, so the ampersands written here are not escaped again. Bytes
    // outside the three cases, UTF-8 sequences included, pass unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

constexpr char kDeclaration[] = "<?xml version=\"1.0\"?>\r\n";

} // namespace

QByteArray FlrigValueXml(const TFlrigValue &value)
{
    using T = TFlrigValue::TType;
    switch (value.Type) {
    case T::String: return "<value>" + Escaped(value.Text) + "</value>";
    case T::Int: return "<value><i4>" + QByteArray::number(value.Int) + "</i4></value>";
    case T::Bool: return "<value><boolean>" + QByteArray(value.Int ? "1" : "0") + "</boolean></value>";
    case T::Double: return "<value><double>" + QByteArray::number(value.Double, 'f', 6) + "</double></value>";
    case T::Array: {
        QByteArray out = "<value><array><data>";
        for (const TFlrigValue &item : value.Items)
            out += FlrigValueXml(item);
        return out + "</data></array></value>";
    }
    case T::Struct: {
        QByteArray out = "<value><struct>";
        // Items sets the count. Names.value(i) gives an empty name where Names is shorter, where
        // plain indexing would run past its end.
        for (qsizetype i = 0; i < value.Items.size(); ++i)
            out += "<member><name>" + Escaped(value.Names.value(i)) + "</name>" + FlrigValueXml(value.Items[i])
                   + "</member>";
        return out + "</struct></value>";
    }
    }
    return {};
}

QByteArray FlrigResponseXml(const TFlrigValue &value)
{
    // The QByteArray is needed because two plain character arrays cannot be joined with +.
    return kDeclaration + QByteArray("<methodResponse><params><param>\r\n\t") + FlrigValueXml(value)
           + "\r\n</param></params></methodResponse>\r\n";
}

QByteArray FlrigFaultXml(int code, const QByteArray &message)
{
    TFlrigValue fault;
    fault.Type = TFlrigValue::TType::Struct;
    // Names and Items pair up by position, so both lists must keep the same order. The message is
    // passed raw, as FlrigValueXml escapes it.
    fault.Names = {"faultCode", "faultString"};
    fault.Items = {TFlrigValue::Integer(code), TFlrigValue::String(message)};
    return kDeclaration + QByteArray("<methodResponse><fault>\r\n\t") + FlrigValueXml(fault)
           + "\r\n</fault></methodResponse>\r\n";
}
