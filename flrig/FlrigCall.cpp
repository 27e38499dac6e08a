// SPDX-License-Identifier: GPL-3.0-or-later
#include "flrig/FlrigCall.h"

#include <QXmlStreamReader>

namespace {

using T = TFlrigValue::TType;

// Tells the four whitespace bytes of XML from all others. It is given raw body bytes, before an
// XML reader has seen them.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The body from its root element on, with the XML declaration kept and the
// other processing instructions before the root passed over.
QByteArray WithoutLeadingInstructions(QByteArrayView body)
{
    // Walks over blanks and "<?...?>" blocks until something else begins, then joins the kept
    // declaration to the rest. For the body <?xml version="1.0"?> <?clientid="x"?> <methodCall>
    // the reader gets the declaration followed at once by <methodCall>.
    QByteArray kept;
    qsizetype i = 0;
    for (;;) {
        while (i < body.size() && IsBlank(body[i]))
            ++i;
        if (!body.sliced(i).startsWith("<?"))
            break;
        const qsizetype end = body.indexOf("?>", i + 2);
        if (end < 0)
            break; // unfinished: the reader reports it
        const QByteArrayView instruction = body.sliced(i, end + 2 - i);
        // The declaration counts only at the very first byte, where XML allows it. The blank after
        // "<?xml" is checked so that a longer name such as "<?xml-stylesheet" is dropped like
        // other instructions.
        if (i == 0 && instruction.startsWith("<?xml") && instruction.size() > 5 && IsBlank(instruction[5]))
            kept = instruction.toByteArray();
        i = end + 2;
    }
    return kept + body.sliced(i).toByteArray();
}

// Recursive reader over one forward-only token stream. ReadValue and the methods below it start
// just after their element's start tag was read and, on success, return with its end tag consumed,
// so each caller can go on with NextElement(). A failure raises an error on the stream, which
// makes the outer loops stop as well. Read() uses up the stream, so an object serves one body.
class TCallReader {
public:
    explicit TCallReader(const QByteArray &xml) : xml_(xml) {}

    std::variant<TFlrigCall, QByteArray> Read()
    {
        // The method name and the params may come in either order. A second methodName falls
        // through to the unexpected element error, because named is already set.
        TFlrigCall call;
        if (!NextElement() || xml_.name() != u"methodCall")
            return Error("no methodCall");
        bool named = false;
        while (NextElement()) {
            if (xml_.name() == u"methodName" && !named) {
                call.Method = xml_.readElementText().trimmed().toLatin1();
                named = true;
            } else if (xml_.name() == u"params") {
                if (!ReadParams(call.Params))
                    return Error(failure_);
            } else {
                return Error("unexpected element " + xml_.name().toLatin1());
            }
        }
        // NextElement() returns false both at the end tag and on an error, so leaving the loop
        // above does not prove a good call. Reading to the end brings out a cut-off body or
        // content after the root before anything is returned.
        while (!xml_.atEnd() && !xml_.hasError())
            xml_.readNext(); // nothing but comments may follow the call
        if (xml_.hasError())
            return Error(xml_.errorString().toLatin1());
        if (!named || call.Method.isEmpty())
            return Error("no methodName");
        return call;
    }

private:
    // The next start element inside the current one; false at its end.
    bool NextElement()
    {
        while (!xml_.atEnd()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement: return true;
            case QXmlStreamReader::EndElement: return false;
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace())
                    return Fail("text between elements");
                break;
            // Comments and other tokens without content are passed over. An invalid token also
            // lands here, and atEnd() then ends the loop.
            default: break;
            }
        }
        return false;
    }

    bool Fail(const QByteArray &why)
    {
        // The first reason is kept, since callers often fail again on the way out: "text between
        // elements" would otherwise be replaced by "a param without a value".
        if (failure_.isEmpty())
            failure_ = why;
        xml_.raiseError(QString::fromLatin1(why));
        return false;
    }

    QByteArray Error(const QByteArray &why) const
    {
        return failure_.isEmpty() ? why : failure_;
    }

    bool ReadParams(QList<TFlrigValue> &params)
    {
        while (NextElement()) {
            if (xml_.name() != u"param")
                return Fail("unexpected element in params");
            if (!NextElement() || xml_.name() != u"value")
                return Fail("a param without a value");
            TFlrigValue value;
            if (!ReadValue(value, 0))
                return false;
            params.append(std::move(value));
            // This call should meet the end tag of param and return false; a true result means a
            // second element.
            if (NextElement())
                return Fail("a param with more than one value");
        }
        return !xml_.hasError();
    }

    // Reads a <value> element whose start was just read.
    bool ReadValue(TFlrigValue &value, int depth)
    {
        // Counts each value of the call, containers included and at all depths: an array of three
        // integers uses 4 of the 1024.
        if (++values_ > kFlrigMaxValues)
            return Fail("too many values");
        QString text;
        // The element's type is known only at its first tag: an end tag makes the collected text a
        // string, a start tag names the type. Text can arrive in several pieces, so it is gathered
        // first. An empty value gives an empty string, and blanks around a typed element are
        // ignored.
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                text += xml_.text();
                continue;
            case QXmlStreamReader::EndElement: // untyped: a string
                value = TFlrigValue::String(text.toUtf8());
                return true;
            case QXmlStreamReader::StartElement:
                if (!text.trimmed().isEmpty())
                    return Fail("text beside a typed value");
                if (!ReadTyped(value, depth))
                    return false;
                if (NextElement())
                    return Fail("a value with more than one type");
                // NextElement() is also false after stray text behind the typed element, so the
                // error state decides.
                return !xml_.hasError();
            case QXmlStreamReader::Invalid:
                return Fail(xml_.errorString().toLatin1());
            default:
                if (xml_.atEnd())
                    return Fail("unfinished value");
                continue;
            }
        }
    }

    bool ReadTyped(TFlrigValue &value, int depth)
    {
        const QStringView type = xml_.name();
        if (type == u"array" || type == u"struct") {
            // A param's own value has depth 0, so containers at depths 0 to 7 are read and a ninth
            // level is refused. This bounds the recursion through ReadArray and ReadStruct.
            if (depth >= kFlrigMaxDepth)
                return Fail("values nested too deep");
            return type == u"array" ? ReadArray(value, depth + 1) : ReadStruct(value, depth + 1);
        }
        const QString text = xml_.readElementText();
        if (xml_.hasError())
            return false;
        // Numbers are read from the trimmed text, so " 14 " is 14, while the string types keep
        // their blanks. Base64 and date content is kept as the text sent, not decoded.
        const QByteArray bytes = text.trimmed().toUtf8();
        bool ok = true;
        if (type == u"string" || type == u"base64" || type == u"dateTime.iso8601") {
            value = TFlrigValue::String(text.toUtf8());
        } else if (type == u"i4" || type == u"int" || type == u"i8") {
            value = TFlrigValue::Integer(bytes.toLongLong(&ok));
        } else if (type == u"boolean") {
            // Just "0" and "1" are booleans; "true" is refused. The number is stored as an integer
            // and then marked as a boolean.
            ok = bytes == "0" || bytes == "1";
            value = TFlrigValue::Integer(bytes == "1");
            value.Type = T::Bool;
        } else if (type == u"double") {
            value = TFlrigValue::Real(bytes.toDouble(&ok));
        } else {
            return Fail("unknown value type");
        }
        return ok || Fail("a value that is not of its type");
    }

    // Expects one data element holding the values; an empty one gives an empty list. After the
    // loop the reader stands behind the end of data, so the next tag must close the array.
    bool ReadArray(TFlrigValue &value, int depth)
    {
        value = TFlrigValue::List({});
        if (!NextElement() || xml_.name() != u"data")
            return Fail("an array without data");
        while (NextElement()) {
            if (xml_.name() != u"value")
                return Fail("unexpected element in data");
            TFlrigValue item;
            if (!ReadValue(item, depth))
                return false;
            value.Items.append(std::move(item));
        }
        if (xml_.hasError() || NextElement())
            return Fail("unexpected element in array");
        return true;
    }

    // Names and Items run in parallel: the name at index n belongs to the item at index n. Each
    // member must give its name first and then its value. Repeated names are kept in the order
    // sent.
    bool ReadStruct(TFlrigValue &value, int depth)
    {
        value = TFlrigValue{};
        value.Type = T::Struct;
        while (NextElement()) {
            if (xml_.name() != u"member" || !NextElement() || xml_.name() != u"name")
                return Fail("a struct member without a name");
            value.Names.append(xml_.readElementText().toUtf8());
            if (!NextElement() || xml_.name() != u"value")
                return Fail("a struct member without a value");
            TFlrigValue item;
            if (!ReadValue(item, depth))
                return false;
            value.Items.append(std::move(item));
            if (NextElement())
                return Fail("unexpected element in member");
        }
        return !xml_.hasError();
    }

    QXmlStreamReader xml_;
    // Runs on over the whole call and is not reset between params.
    int values_ = 0;
    QByteArray failure_;
};

} // namespace

std::variant<TFlrigCall, QByteArray> ParseFlrigCall(QByteArrayView body)
{
    // The instructions must go first, because a form like <?clientid="..."?> would stop the XML
    // reader before it reached the call.
    const QByteArray xml = WithoutLeadingInstructions(body);
    return TCallReader(xml).Read();
}
