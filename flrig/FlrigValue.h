// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An XML-RPC value as flrig's clients send and read it (string, int, double,
// boolean, array, struct), and the bodies of a method response and a fault
// as flrig writes them: strings without a type tag, ints as <i4>.
#include <QByteArray>
#include <QList>
#include <optional>

struct TFlrigValue {
    enum class TType { String, Int, Double, Bool, Array, Struct };
    TType Type = TType::String;
    QByteArray Text;           // String: the text; Struct: unused
    qint64 Int = 0;            // Int, Bool
    double Double = 0;
    QList<TFlrigValue> Items;  // Array: the elements; Struct: the members' values
    QList<QByteArray> Names;   // Struct: the members' names

    static TFlrigValue String(QByteArray text);
    static TFlrigValue Integer(qint64 value);
    static TFlrigValue Real(double value);
    static TFlrigValue List(QList<TFlrigValue> items);
    static TFlrigValue Strings(const QList<QByteArray> &texts);

    // The value as a number, whatever its type: a number, a boolean or a
    // string that is a finite number; nullopt otherwise.
    std::optional<double> Number() const;
    // The value as a text: a string as it stands, a number written out.
    std::optional<QByteArray> AsText() const;

    friend bool operator==(const TFlrigValue &, const TFlrigValue &) = default;
};

// "<value>...</value>" for a value, texts escaped.
QByteArray FlrigValueXml(const TFlrigValue &value);
// The whole XML of a method response that returns value.
QByteArray FlrigResponseXml(const TFlrigValue &value);
// The whole XML of a fault: a struct of faultCode (i4) and faultString.
QByteArray FlrigFaultXml(int code, const QByteArray &message);
