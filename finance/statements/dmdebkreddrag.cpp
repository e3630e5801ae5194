/*
 * Turns dragged debt rows into compact JSON and back, and moves that JSON through QMimeData. The
 * encoder writes straight from the structs; the decoder passes values through small read helpers
 * that return false instead of converting a wrong type. One failed read ends the decoding with
 * nullopt, so the receiver gets the whole set of rows or nothing. The JSON keys are spelled out
 * separately in both directions, so a field added or renamed in one has to be changed in the other
 * too.
 */
#include "finance/statements/dmdebkreddrag.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

#include <limits>

namespace zq::finance {

namespace {

// The decoder accepts exactly this number, so raising it makes payloads written with the old one
// unreadable.
constexpr int kVersion = 1;

// An invalid date is written as null, which readDate takes back as "no date".
QJsonValue dateValue(const QDate& d) {
    return d.isValid() ? QJsonValue(d.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

// Reads an optional date; false when the value is there but not a date.
bool readDate(const QJsonValue& v, QDate& out) {
    if (v.isNull() || v.isUndefined())
        return true;
    if (!v.isString())
        return false;
    // An empty string fails here: only null or a missing key stands for no date.
    out = QDate::fromString(v.toString(), Qt::ISODate);
    return out.isValid();
}

// JSON numbers arrive as doubles, so 12.0 is read as 12 while 12.5 and the text "12" are refused.
// A missing key is refused too, since undefined is not a double.
bool readInt(const QJsonValue& v, int& out) {
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // The range tests have to come first: casting a double outside the range of int is undefined
    // behaviour, and the last test makes that cast.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max() ||
        d != static_cast<double>(static_cast<int>(d)))
        return false;
    out = static_cast<int>(d);
    return true;
}

// A missing amount is a failure, unlike a missing text or date, because undefined is not a string.
bool readDecimal(const QJsonValue& v, Decimal& out) {
    // Only the '.' form the encoder writes; a comma would be read too.
    if (!v.isString() || v.toString().contains(u','))
        return false;
    const auto d = Decimal::parse(v.toString());
    if (!d)
        return false;
    out = *d;
    return true;
}

// Null or missing leaves out as the caller set it, which is empty for a fresh struct; a number or
// an object fails.
bool readText(const QJsonValue& v, QString& out) {
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

// The optional breakdown of one row; false when it is there but not whole.
bool readKontod(const QJsonValue& v, QList<DebtsDragKonto>& out) {
    // Only a missing key stands for "no breakdown"; an explicit null falls through to the array
    // test and is refused.
    if (v.isUndefined())
        return true;
    if (!v.isArray())
        return false;
    for (const QJsonValue& kv : v.toArray()) {
        if (!kv.isObject())
            return false;
        const QJsonObject o = kv.toObject();
        DebtsDragKonto k;
        // The chain stops at the first bad field, and k joins the list only after every read has
        // passed. Unlike in the row itself, lepingId is required here, so the encoder writes it
        // even when it is 0.
        if (!(readText(o.value(QStringLiteral("kontoNr")), k.kontoNr) &&
              readText(o.value(QStringLiteral("kmKood")), k.kmKood) &&
              readText(o.value(QStringLiteral("riigiKood")), k.riigiKood) &&
              readInt(o.value(QStringLiteral("lepingId")), k.lepingId) &&
              readInt(o.value(QStringLiteral("projektId")), k.projektId) &&
              readText(o.value(QStringLiteral("objkl")), k.objkl) &&
              readText(o.value(QStringLiteral("objkl2")), k.objkl2) &&
              readText(o.value(QStringLiteral("objkl3")), k.objkl3) &&
              readText(o.value(QStringLiteral("dimFunction")), k.dimFunction) &&
              readDecimal(o.value(QStringLiteral("dokVolg")), k.dokVolg)))
            return false;
        out << k;
    }
    return true;
}

} // namespace

QByteArray encodeDebtsDrag(const DebtsDragData& data) {
    QJsonArray rows;
    for (const DebtsDragRow& r : data.rows) {
        QJsonObject o;
        o[QStringLiteral("allkontoNr")] = r.allkontoNr;
        o[QStringLiteral("partId")] = r.partId;
        o[QStringLiteral("valKood")] = r.valKood;
        o[QStringLiteral("arveId")] = r.arveId ? QJsonValue(*r.arveId) : QJsonValue(QJsonValue::Null);
        o[QStringLiteral("dokTegNr")] = r.dokTegNr;
        o[QStringLiteral("dokKuup")] = dateValue(r.dokKuup);
        o[QStringLiteral("resKuup")] = dateValue(r.resKuup);
        o[QStringLiteral("dokVolg")] = r.dokVolg.toString();
        o[QStringLiteral("maksmisel")] = r.maksmisel.toString();
        o[QStringLiteral("viitenumber")] = r.viitenumber;
        o[QStringLiteral("partPangakonto")] = r.partPangakonto;
        o[QStringLiteral("selgitus")] = r.selgitus;
        // A zero contract and an empty breakdown are left out; the decoder then keeps the struct
        // defaults, 0 and an empty list, which gives the same row back.
        if (r.lepingId != 0)
            o[QStringLiteral("lepingId")] = r.lepingId;
        if (!r.kontod.isEmpty()) {
            QJsonArray kontod;
            for (const DebtsDragKonto& k : r.kontod) {
                QJsonObject ko;
                ko[QStringLiteral("kontoNr")] = k.kontoNr;
                ko[QStringLiteral("kmKood")] = k.kmKood;
                ko[QStringLiteral("riigiKood")] = k.riigiKood;
                ko[QStringLiteral("lepingId")] = k.lepingId;
                ko[QStringLiteral("projektId")] = k.projektId;
                ko[QStringLiteral("objkl")] = k.objkl;
                ko[QStringLiteral("objkl2")] = k.objkl2;
                ko[QStringLiteral("objkl3")] = k.objkl3;
                ko[QStringLiteral("dimFunction")] = k.dimFunction;
                ko[QStringLiteral("dokVolg")] = k.dokVolg.toString();
                kontod.append(ko);
            }
            o[QStringLiteral("kontod")] = kontod;
        }
        rows.append(o);
    }
    QJsonObject top;
    top[QStringLiteral("version")] = kVersion;
    top[QStringLiteral("wholePartners")] = data.wholePartners;
    top[QStringLiteral("lepingudEraldi")] = data.lepingudEraldi;
    top[QStringLiteral("rows")] = rows;
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

std::optional<DebtsDragData> decodeDebtsDrag(const QByteArray& bytes) {
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject top = doc.object();
    int version = 0;
    if (!readInt(top.value(QStringLiteral("version")), version) || version != kVersion)
        return std::nullopt;
    const QJsonValue whole = top.value(QStringLiteral("wholePartners"));
    const QJsonValue rows = top.value(QStringLiteral("rows"));
    if (!whole.isBool() || !rows.isArray())
        return std::nullopt;
    // Optional, so a payload without the key still decodes and means false. A value of another
    // type, null included, is refused.
    const QJsonValue byContract = top.value(QStringLiteral("lepingudEraldi"));
    if (!byContract.isUndefined() && !byContract.isBool())
        return std::nullopt;
    DebtsDragData out;
    out.wholePartners = whole.toBool();
    out.lepingudEraldi = byContract.toBool(false);
    for (const QJsonValue& rv : rows.toArray()) {
        if (!rv.isObject())
            return std::nullopt;
        const QJsonObject o = rv.toObject();
        DebtsDragRow r;
        bool ok = readInt(o.value(QStringLiteral("allkontoNr")), r.allkontoNr) &&
                  readInt(o.value(QStringLiteral("partId")), r.partId) &&
                  readText(o.value(QStringLiteral("valKood")), r.valKood) &&
                  readText(o.value(QStringLiteral("dokTegNr")), r.dokTegNr) &&
                  readDate(o.value(QStringLiteral("dokKuup")), r.dokKuup) &&
                  readDate(o.value(QStringLiteral("resKuup")), r.resKuup) &&
                  readDecimal(o.value(QStringLiteral("dokVolg")), r.dokVolg) &&
                  readDecimal(o.value(QStringLiteral("maksmisel")), r.maksmisel) &&
                  readText(o.value(QStringLiteral("viitenumber")), r.viitenumber) &&
                  readText(o.value(QStringLiteral("partPangakonto")), r.partPangakonto) &&
                  readText(o.value(QStringLiteral("selgitus")), r.selgitus);
        // Tested apart from the chain above because readInt would refuse a missing key.
        if (const QJsonValue leping = o.value(QStringLiteral("lepingId")); ok && !leping.isUndefined())
            ok = readInt(leping, r.lepingId);
        ok = ok && readKontod(o.value(QStringLiteral("kontod")), r.kontod);
        const QJsonValue arve = o.value(QStringLiteral("arveId"));
        // Null and missing both mean a row without an invoice and keep arveId empty; an id of 0
        // would be kept as a real value.
        if (ok && !arve.isNull() && !arve.isUndefined()) {
            int id = 0;
            ok = readInt(arve, id);
            r.arveId = id;
        }
        if (!ok)
            return std::nullopt;
        out.rows.append(r);
    }
    return out;
}

void putDebtsDrag(QMimeData& mime, const DebtsDragData& data) {
    mime.setData(QString::fromLatin1(kDebtsDragMimeType), encodeDebtsDrag(data));
}

// The caller gets nullopt both for a foreign drag and for an unreadable payload and cannot tell
// the two apart.
std::optional<DebtsDragData> takeDebtsDrag(const QMimeData& mime) {
    const QString type = QString::fromLatin1(kDebtsDragMimeType);
    if (!mime.hasFormat(type))
        return std::nullopt;
    return decodeDebtsDrag(mime.data(type));
}

} // namespace zq::finance
