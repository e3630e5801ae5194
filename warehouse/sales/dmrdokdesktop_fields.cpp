// The field rules of a cash document: the calculated names, typed partners,
// cash boxes and currencies resolved to their codes, the amount rounded to
// cents half to even, and the variables its posting description reads.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/text_parse.h"
#include "core/util/translation.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/lookup_request.h"
#include "ui/lookup/otsija.h"
#include "warehouse/sales/dmrdokdesktop.h"

#include <QLocale>
#include <QScopedValueRollback>

using zq::autopost::ContInpVar;
using zq::db::Field;
using zq::docengine::idOf;
using zq::util::EZQError;

namespace zq::sales {

namespace {

// True only for a non-empty text made up of digits: "12" passes, while "-12", "1.5" and "" do not.
bool isDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

} // namespace

// Called once, before the first opening. The handlers of single fields are attached in afterOpen,
// when the query's columns can be found by name, and are attached again at a later opening.
void TdmRDokDesktop::installFieldRules() {
    zq::db::QueryDataSet& ds = *m_quRDok;
    ds.onCalcFields = [this](zq::db::DataSet& d) { calcFields(d); };
    ds.beforePost = [this](zq::db::DataSet& d) {
        // Only blank codes are filled in, so a saved document keeps its own type even when the
        // engine is set to another one.
        if (d.value(QStringLiteral("DOK_TYYP_KOOD")).toString().trimmed().isEmpty())
            d.setValue(QStringLiteral("DOK_TYYP_KOOD"), m_dokTyypKood);
        if (d.value(QStringLiteral("TEH_LIIK_KOOD")).toString().trimmed().isEmpty())
            d.setValue(QStringLiteral("TEH_LIIK_KOOD"), m_tehLiikKood);
    };
    ds.afterOpen = [this](zq::db::DataSet& d) {
        d.fieldByName(QStringLiteral("PART_ID")).onSetText = [this](Field& f, const QString& t) {
            setIdText(f, t, false);
        };
        // The user knows a partner by its code, which typing takes back.
        d.fieldByName(QStringLiteral("PART_ID")).onGetText = [this](Field& f, QString& t, bool) {
            if (f.isNull())
                return;
            // A partner without a code, or a lookup made with no active transaction, falls back to
            // the id: partner 12 with code "ABC" shows as "ABC", otherwise as "12".
            t = cachedName(QStringLiteral("SELECT KOOD FROM PARTNER WHERE PART_ID = :ID"), f.asInteger());
            if (t.isEmpty())
                t = f.asString();
        };
        for (const char* name : {"LAHTE_KASSA", "SIHT_KASSA"})
            d.fieldByName(QLatin1String(name)).onSetText = [this](Field& f, const QString& t) {
                setIdText(f, t, true);
            };
        d.fieldByName(QStringLiteral("VAL_KOOD")).onSetText = [this](Field& f, const QString& t) {
            setValKoodText(f, t);
        };
        d.fieldByName(QStringLiteral("SUMMA")).onSetText = [this](Field& f, const QString& t) {
            setSummaText(f, t);
        };
    };
}

// What is kept between calls is the query, not the name: each lookup that gets past the first test
// reads the database again. The query is rebuilt when the SQL text differs from the last one, so
// lookups with the same text are best made one after another.
QString TdmRDokDesktop::cachedName(const QString& sql, int id) {
    // Showing a name does not start a transaction; without an active one the name is simply empty.
    if (id == 0 || !trKanne().isActive())
        return {};
    if (!m_quName || m_quName->sql() != sql)
        m_quName = std::make_unique<zq::db::Query>(trKanne(), sql);
    m_quName->close();
    m_quName->setParam(QStringLiteral("ID"), id);
    m_quName->open();
    const QString name = m_quName->next() ? m_quName->value(0).toString().trimmed() : QString();
    // Closed at once, so that the next call can set a new id on the same query.
    m_quName->close();
    return name;
}

void TdmRDokDesktop::calcFields(zq::db::DataSet& ds) {
    const QString kassaSql = QStringLiteral("SELECT KASSA_NIMI FROM OMA_KASSAD WHERE KASSA_ID = :ID");
    // Both cash boxes use the same SQL text, so the second lookup reuses the query of the first.
    ds.setValue(QStringLiteral("LAHTE_KASSA_NIMI"), cachedName(kassaSql, idOf(ds, "LAHTE_KASSA")));
    ds.setValue(QStringLiteral("SIHT_KASSA_NIMI"), cachedName(kassaSql, idOf(ds, "SIHT_KASSA")));
    const int partId = idOf(ds, "PART_ID");
    ds.setValue(QStringLiteral("PART_NIMI"),
                cachedName(QStringLiteral("SELECT FULL_NAME FROM PARTNER WHERE PART_ID = :ID"), partId));
    ds.setValue(QStringLiteral("PART_KOOD"),
                cachedName(QStringLiteral("SELECT KOOD FROM PARTNER WHERE PART_ID = :ID"), partId));
    const QString val = ds.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
    ds.setValue(QStringLiteral("VAL_NIMI"), val.isEmpty() ? QString() : dmZQMainData().GetValuutaNimi(val));
    const int state = ds.value(QStringLiteral("STATE")).toInt();
    QString text = zq::journal::TdmKanne::stateText(state, 0);
    // The entry's state text is translated (the language file names the
    // states), so the reversed state is compared in the same words.
    const QString reversed = zq::journal::TdmKanne::stateText(int(zq::docengine::DokState::Kehtiv), 1);
    // The reversed text replaces the usual one only for a valid version whose own entry is open
    // and reads as reversed. The document's STATE does not change, only the text shown.
    if (state == int(zq::docengine::DokState::Kehtiv) && m_entryOpen && journal().HeadId() != 0 &&
        journal().GetStateText() == reversed)
        text = reversed;
    // A state for which stateText has no text is shown as unknown, not as blank.
    ds.setValue(QStringLiteral("STATE_STR"), text.isEmpty() ? zq::util::_("TUNDMATU") : text);
}

// A partner's code, id or name; a cash box's id or exact name. A picked id
// is taken as it is; a text that names no single record goes to the picker.
void TdmRDokDesktop::setIdText(Field& field, const QString& text, bool kassa) {
    // A text set while a lookup is still running is ignored, so that one lookup cannot start
    // another inside itself.
    if (m_inFieldRule)
        return;
    const QString typed = text.trimmed();
    // Set by SetPickedValue: the text is already an id, and searching for it as a code or name
    // could find another record.
    if (m_pickedValue) {
        if (typed.isEmpty())
            field.clear();
        else
            field.setAsInteger(zq::util::TextToInt(typed));
        return;
    }
    if (typed.isEmpty()) {
        // A field that is already empty is not written to again.
        if (!field.isNull())
            field.clear();
        return;
    }
    // The flag goes back to its old value on every way out, also when a query or the picker
    // throws.
    const QScopedValueRollback<bool> guard(m_inFieldRule, true);
    // The queries below and the picker all work in this transaction, so it has to be running
    // first.
    trKanne().ensureStarted();
    QString id;
    // Gives an id only when the rows agree on one. Rows 5 and 5 give "5"; rows 5 and 8, or no
    // rows, give an empty text, which for a cash box opens the picker.
    const auto unique = [this](const QString& sql, const QVariantMap& params) {
        zq::db::Query q(trKanne(), sql);
        for (auto it = params.begin(); it != params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        QStringList ids;
        while (q.next()) {
            const QString v = q.value(0).toString();
            if (!ids.contains(v))
                ids << v;
        }
        return ids.size() == 1 ? ids.first() : QString();
    };
    zq::ui::LookupRequest request;
    request.searchText = typed;
    request.transaction = &trKanne();
    if (kassa) {
        const bool digits = isDigits(typed);
        // Digits are tried both as an id and as a name: "12" finds box 12 and a box named "12",
        // and if these are two boxes the user has to choose. For other text the id parameter is
        // null, which equals nothing in SQL, so only the name counts. The name is cut to the 100
        // characters of the CAST.
        id = unique(
            QStringLiteral("SELECT KASSA_ID FROM OMA_KASSAD WHERE KASSA_ID = :ID UNION ALL "
                           "SELECT KASSA_ID FROM OMA_KASSAD WHERE KASSA_NIMI = CAST(:NIMI AS VARCHAR(100))"),
            {{QStringLiteral("ID"), digits ? QVariant(typed.toLongLong()) : QVariant()},
             {QStringLiteral("NIMI"), typed.left(100)}});
        if (id.isEmpty()) {
            request.kind = 13;
            id = dmOtsija().Pick(QStringLiteral("ChooseOmaKassa"), request).trimmed();
        }
    } else {
        id = partnerIdOfText(typed, unique);
    }
    // When neither the search nor the picker gives an id, the field keeps the value it had.
    if (!id.isEmpty())
        field.setAsInteger(zq::util::TextToInt(id));
}

void TdmRDokDesktop::setValKoodText(Field& field, const QString& text) {
    if (m_inFieldRule)
        return;
    // A picked currency is already a code and is stored as it is; only typed text goes through
    // setCurrencyText.
    if (m_pickedValue) {
        field.setAsString(text);
        return;
    }
    setCurrencyText(field, text, m_inFieldRule);
}

// "." is taken besides the locale's decimal separator; an empty text stays
// empty, not 0.
void TdmRDokDesktop::setSummaText(Field& field, const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty()) {
        field.clear();
        return;
    }
    QString plain = typed;
    // Ordinary and no-break spaces are dropped as thousands separators. "1 234,565" becomes
    // "1234.565" and is stored as 1234.56, because a half cent goes to the even neighbour; "0,375"
    // becomes 0.38.
    plain.remove(QChar(0x00A0));
    plain.remove(u' ');
    plain.replace(QLocale().decimalPoint(), QStringLiteral("."));
    plain.replace(u',', u'.');
    const std::optional<zq::Decimal> value = zq::Decimal::parse(plain);
    // The message quotes the text as typed, not the normalised one, and the field is left
    // unchanged.
    if (!value)
        throw EZQError(zq::util::_("'%1' ei ole sobiv arv").arg(typed));
    field.setValue(value->centsHalfEven().toVariant());
}

void TdmRDokDesktop::SetPickedValue(const QString& fieldName, const QString& text) {
    // While this flag is set, setIdText and setValKoodText take the text without a lookup. It is
    // reset on return and also on an exception.
    const QScopedValueRollback<bool> picked(m_pickedValue, true);
    zq::db::QueryDataSet& ds = *m_quRDok;
    const int state = GetState();
    // A blank choice or a version that may not be edited is passed over without a message.
    if (text.trimmed().isEmpty() || !zq::docengine::editableState(state))
        return;
    // Remembers whether the edit is started here. Only then is it posted here, or cancelled on
    // failure; an edit begun by the caller stays open with its other changes.
    const bool own = !ds.isEditing();
    try {
        if (own)
            ds.edit();
        ds.fieldByName(fieldName).setText(text);
        if (own)
            ds.post();
    } catch (...) {
        if (own && ds.isEditing())
            ds.cancel();
        // The row is put right first, then the caller still gets the error.
        throw;
    }
}

// --- the posting variables -------------------------------------------------------------

// "ALUSDOK_ID.ALLKONTO_NR.<account>" and "ALUSDOK_ID.ARVE_ID.<account>": the
// sub-account and the invoice reference of the basis stock document's row
// on the account in its valid entry, so that a receipt or a payment made
// from an invoice settles that invoice in the sub-ledger. Without a basis
// invoice the sub-account is the partner's own one on the account (the one
// linked in the account's sub-account group and kept on it) and there is no
// reference; unset when neither is known, so the row keeps what the
// account's rules give it.
void TdmRDokDesktop::basisInvoiceVar(ContInpVar& var,
                                     const std::function<const Field*(const QString&)>& field) {
    const QString name = var.name();
    // Decides which of the two values is wanted; any other name after "ALUSDOK_ID." is an error.
    const bool reference = name.startsWith(QStringLiteral("ALUSDOK_ID.ARVE_ID."));
    if (!reference && !name.startsWith(QStringLiteral("ALUSDOK_ID.ALLKONTO_NR.")))
        throw EZQError(QStringLiteral("Tundmatu muutuja: ") + name +
                       QStringLiteral(" funktsioonis TdmRDokDesktop::GetContVar"));
    // Takes everything after the second dot, so "ALUSDOK_ID.ARVE_ID.1200" gives "1200" and an
    // account that itself contains a dot stays whole.
    const QString konto = name.section(u'.', 2).trimmed();
    // A missing column, a null value and a closed document all read as 0, which the tests below
    // treat as not given.
    const auto intOf = [&](const char* column) {
        const Field* f = field(QLatin1String(column));
        return f && !f->isNull() ? f->asInteger() : 0;
    };
    if (konto.isEmpty())
        return;
    trKanne().ensureStarted();
    // The class is tested along with the id because the query looks the id up in L_DOK_HEAD; an id
    // of another class could match an unrelated stock document there.
    if (intOf("ALUSDOK_ID") > 0 && intOf("ALUSDOK_KLASS") == 2) {
        // Only an entry with STATE 0 counts, and only a row that carries an invoice reference. If
        // several rows fit, the lowest REA_ID wins, so the sub-account and the reference come from
        // the same row when asked for one after the other.
        zq::db::Query q(
            trKanne(),
            QStringLiteral("SELECT FIRST 1 R.ALLKONTO_NR, R.ARVE_ID FROM L_DOK_HEAD H JOIN KANDE_HEAD K "
                           "ON K.HEAD_ID = H.KANDE_HEAD_ID AND K.STATE = 0 JOIN KANDE_READ R ON "
                           "R.HEAD_ID = K.HEAD_ID WHERE H.L_DOK_HEAD_ID = :ID AND R.KONTO_NR = :KONTO "
                           "AND R.ARVE_ID IS NOT NULL ORDER BY R.REA_ID"));
        q.setParam(QStringLiteral("ID"), intOf("ALUSDOK_ID"));
        q.setParam(QStringLiteral("KONTO"), konto);
        q.open();
        if (q.next()) {
            const QVariant v = q.value(reference ? 1 : 0);
            if (!v.isNull())
                var.SetAsInt(v.toInt());
            // Once the invoice's row is found the search ends, even if the wanted value is null:
            // the variable then stays unset and the partner's sub-account is not used in its
            // place.
            return;
        }
    }
    // An invoice reference has no substitute, so only the sub-account goes on to the partner.
    if (reference || intOf("PART_ID") <= 0)
        return;
    // The partner's link belongs to a sub-account group, not to an account. The account leads to
    // its group, and the join with ALLKONTOD drops a sub-account that is not kept on this very
    // account.
    const QVariant allkonto = zq::db::selectValue(
        trKanne(),
        QStringLiteral(
            "SELECT FIRST 1 V.ALLKONTO_NR FROM PART_AK_VAST V JOIN KONTOPLAAN K ON K.AKG_ID = V.AKG_ID "
            "JOIN ALLKONTOD A ON A.KONTO_NR = K.KONTO_NR AND A.ALLKONTO_NR = V.ALLKONTO_NR WHERE "
            "V.PART_ID = :PART_ID AND K.KONTO_NR = :KONTO"),
        {{QStringLiteral("PART_ID"), intOf("PART_ID")}, {QStringLiteral("KONTO"), konto}});
    if (!allkonto.isNull())
        var.SetAsInt(allkonto.toInt());
}

void TdmRDokDesktop::GetContVar(ContInpVar& var) {
    const QString name = var.name();
    zq::db::DataSet& ds = *m_quRDok;
    // With no document open the plain variables still get a value: 0, an empty text or an empty
    // date.
    const bool open = m_openId != 0 && ds.isActive() && !ds.isEmpty();
    const auto field = [&](const QString& column) -> const Field* {
        return open ? ds.findField(column) : nullptr;
    };
    // The dot matters: plain "ALUSDOK_ID" is not caught here and is answered below as an integer.
    if (name.startsWith(QStringLiteral("ALUSDOK_ID."))) {
        basisInvoiceVar(var, field);
        return;
    }
    for (const char* n : {"DOK_NR", "DOK_SEERIA", "PART_ID", "LAHTE_KASSA", "SIHT_KASSA", "RES_OPT",
                          "RES_V_ID", "RES_LAEK_ID", "ALUSDOK_ID", "ALUSDOK_KLASS"})
        if (name == QLatin1String(n)) {
            const Field* f = field(name);
            // Null is passed as 0, so a description cannot tell an empty partner or cash box from
            // id 0.
            var.SetAsInt(f && !f->isNull() ? f->asInteger() : 0);
            return;
        }
    for (const char* n : {"DOK_KUUP", "MAKSUSTAMIS_KUUP"})
        if (name == QLatin1String(n)) {
            const Field* f = field(name);
            // The variable holds a date and time, so a date is passed as the start of its day and
            // a null as an invalid QDateTime.
            var.SetAsDateTime(f && !f->isNull() ? f->asDate().startOfDay() : QDateTime());
            return;
        }
    for (const char* n : {"VAL_KOOD", "SELGITUS", "VIITENUMBER"})
        if (name == QLatin1String(n)) {
            const Field* f = field(name);
            var.SetAsString(f ? f->asString().trimmed() : QString());
            return;
        }
    // The amount keeps its sign here, unlike in ReadResData: -25.00 is passed as -25.
    if (name == QStringLiteral("SUMMA")) {
        const Field* f = field(name);
        var.SetAsDouble(f && !f->isNull() ? f->asFloat() : 0.0);
        return;
    }
    // A misspelt variable in a posting description ends in an error and does not quietly count as
    // zero.
    throw EZQError(QStringLiteral("Tundmatu muutuja: ") + name +
                   QStringLiteral(" funktsioonis TdmRDokDesktop::GetContVar"));
}

} // namespace zq::sales

namespace zq::sales {

QStringList TdmRDokDesktop::MissingData(const QString& partnerCaption, const QString& lahteCaption,
                                        const QString& sihtCaption, const QString& amountCaption) const {
    QStringList lines;
    zq::db::DataSet& ds = *m_quRDok;
    // Without an open record the list is empty too, so an empty list alone does not mean that a
    // complete document is there.
    if (!ds.isActive() || ds.isEmpty())
        return lines;
    // Only null counts as missing. An amount of 0.00 is a value and is not reported, while one
    // cleared in setSummaText is.
    const auto empty = [&](const char* name) { return ds.fieldByName(QLatin1String(name)).isNull(); };
    // With the caption "summa" the line reads "Dokumendi summa peab olema väärtustatud".
    const auto need = [&](const QString& caption) {
        lines << QStringLiteral("Dokumendi ") + caption + QStringLiteral(" peab olema väärtustatud");
    };
    if (empty("DOK_KUUP"))
        lines << QStringLiteral("Dokumendi kuupäev peab olema väärtustatud");
    if (!partnerCaption.isEmpty() && empty("PART_ID"))
        need(partnerCaption);
    if (!lahteCaption.isEmpty() && empty("LAHTE_KASSA"))
        need(lahteCaption);
    if (!sihtCaption.isEmpty() && empty("SIHT_KASSA"))
        need(sihtCaption);
    if (empty("SUMMA"))
        need(amountCaption);
    return lines;
}

QString TdmRDokDesktop::CurrencyProblem() const {
    zq::db::DataSet& ds = *m_quRDok;
    if (!ds.isActive() || ds.isEmpty())
        return {};
    const QString val = ds.fieldByName(QStringLiteral("VAL_KOOD")).asString().trimmed();
    // A blank currency is no problem here. The check uses the document date, not today's, so a
    // document dated while its currency was still in use gives no warning.
    if (val.isEmpty() ||
        zq::maindata::TCurrency::IsValuutaKehtiv(val, ds.fieldByName(QStringLiteral("DOK_KUUP")).asDate()))
        return {};
    return QStringLiteral("Valuuta '") + val + QStringLiteral("' on kasutuselt kõrvaldatud");
}

void TdmRDokDesktop::PickForField(const QString& field, const QString& text) {
    zq::ui::LookupRequest request;
    request.searchText = text;
    request.transaction = &trKanne();
    // The request carries this transaction, so it has to be running before the picker opens.
    trKanne().ensureStarted();
    QString chosen;
    // Each field has its own picker; for a field not named here none opens and nothing changes.
    if (field == QStringLiteral("PART_ID"))
        chosen = dmOtsija().Pick(QStringLiteral("PickPartner"), request);
    else if (field == QStringLiteral("LAHTE_KASSA") || field == QStringLiteral("SIHT_KASSA"))
        chosen = dmOtsija().Pick(QStringLiteral("ChooseOmaKassa"), request);
    else if (field == QStringLiteral("VAL_KOOD"))
        chosen = dmOtsija().Pick(QStringLiteral("PickValuuta"), request);
    // Closing the picker without a choice leaves the field alone. A choice goes through
    // SetPickedValue, so it is taken as final and is stored only in an editable version.
    if (!chosen.trimmed().isEmpty())
        SetPickedValue(field, chosen.trimmed());
}

} // namespace zq::sales
