// The names the posting language reads from the journal entry it posts
// into: the run's own "$" names, the compound and property names of the
// input variables, the company, the formula graph's nodes and the base
// document's columns; and the check of the descriptions' row conditions.

#include "ledger/journal/kanne_exprnames.h"

#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_lookup.h"

#include <QLocale>

using zq::autopost::ContInpVar;
using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::journal::expr {

namespace {

QString decimalText(int value) {
    return value > 0 ? QString::number(value) : QString();
}

// "#,##0.00": thousands grouped with a comma, two decimals with a point.
QString totalsText(double value) {
    return QLocale(QLocale::English).toString(value, 'f', 2);
}

// The schedule or invoice currency of the row's leasing contract.
QString leasingCurrency(TdmKanne& kanne, const QString& name) {
    const QString shown = QLatin1Char('$') + name.mid(4);
    if (!kanne.dmZQMainData().Flags().KasutaLiisingut)
        throw EZQError(
            QStringLiteral("Muutujat %1 tohib kasutada ainult liisingumooduli konteeringutes").arg(shown));
    const int lepingId = kanne.GetRowLepingId();
    if (lepingId <= 0)
        throw EZQError(QStringLiteral("Muutuja %1 kasutamine määramata lepinguga").arg(shown));
    return name == QLatin1String("$Y$_LEP_VAL") ? kanne.Lookups().GetLepGraafVal(lepingId)
                                                : kanne.Lookups().GetLepArveVal(lepingId);
}

bool isDateProperty(const QString& lower) {
    static const QStringList kFormats = {QStringLiteral("d"),  QStringLiteral("dd"), QStringLiteral("m"),
                                         QStringLiteral("mm"), QStringLiteral("yy"), QStringLiteral("yyyy")};
    return kFormats.contains(lower);
}

// The unquoted number literals of a condition: the tokens outside quotes
// that begin with a digit (names begin with a letter, "_" or "$").
QStringList numberTokens(const QString& text) {
    QStringList tokens;
    QString current;
    QChar quote;
    auto flush = [&] {
        if (!current.isEmpty() && current.front().isDigit())
            tokens << current;
        current.clear();
    };
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            flush();
            quote = c;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'$') {
            current += c;
        } else {
            flush();
        }
    }
    flush();
    return tokens;
}

} // namespace

TKanneExprNames::TKanneExprNames(TdmKanne& kanne)
    : m_kanne(kanne) {}

TKanneExprNames::~TKanneExprNames() = default;

const zq::db::Field* TKanneExprNames::AlusdokField(const QString& column) {
    return OpenAlusdokAndmed() ? m_quAlusdok->findField(column) : nullptr;
}

// A stored description is outside input: before a run writes anything, every
// row condition's number literals must pass the criteria converter's number
// check (the one that keeps a stored criterion from changing a statement), so
// that a damaged or hostile condition stops the run by name instead of being
// read some other way.
void CheckRowConditions(const zq::autopost::ContDesc& desc) {
    for (int g = 0; g < desc.Groups.Count(); ++g) {
        const zq::autopost::ContVarGroup& group = *desc.Groups.Get(g);
        for (int r = 0; r < group.Rows.Count(); ++r) {
            const zq::autopost::TRowDesc& row = *group.Rows.Get(r);
            for (const QString* condition : {&row.UseCond, &row.RepeatCond}) {
                for (const QString& token : numberTokens(*condition)) {
                    try {
                        zq::util::FilterExprToSql(token, QStringLiteral("X"), zq::util::fvkNone);
                    } catch (const EZQError&) {
                        throw EZQError(
                            QStringLiteral("Konteering: ") + desc.Name.trimmed() +
                            QStringLiteral("\nRida: ") + row.ReaNimi.trimmed() + QLatin1Char('\n') +
                            _("Lubamatu tingimus \"%1\": '%2' ei ole arv").arg(condition->trimmed(), token));
                    }
                }
            }
        }
    }
}

// The properties of an input variable written as NAME.PROPERTY.
QString TKanneExprNames::inputVarProperty(ContInpVar& var, const QString& property, bool& found) {
    found = true;
    if (property == QLatin1String("KOOD"))
        return var.AsString();
    if (property == QLatin1String("NIMI"))
        return var.LookupValue.IsDefined() ? var.LookupValue.GetAsString() : QString();
    const QString lower = property.toLower();
    if (isDateProperty(lower) && var.DataType == VarData::Date) {
        const QDate day = var.IsDefined() && !var.IsNull() ? var.AsDateTime().date() : QDate();
        return day.isValid() ? day.toString(QString(lower).replace(u'm', u'M')) : QString();
    }
    if (property != QLatin1String("PART_AK") && property != QLatin1String("PART_NIMI") &&
        property != QLatin1String("KM_VABASTUS_TOEND")) {
        found = false;
        return {};
    }
    const int id = var.IsDefined() && !var.IsNull() ? int(var.AsInt()) : 0;
    if (property == QLatin1String("PART_AK"))
        return id > 0 ? decimalText(zq::ledger::FindPartnerAllkonto(id, m_kanne.trKanne())) : QString();
    if (property == QLatin1String("PART_NIMI")) {
        const PartnerData* p = id > 0 ? m_kanne.Caches().GetPartnerData(id) : nullptr;
        return p ? p->Nimi : QString();
    }
    if (property == QLatin1String("KM_VABASTUS_TOEND")) {
        const PartnerData* p = id > 0 ? m_kanne.Caches().GetPartnerData(id) : nullptr;
        return QString::number(p ? p->KM_VABASTUS_TOEND : 0);
    }
    found = false;
    return {};
}

// The engine's own "$" names of a run: the base currency, the reference
// look-up state and the leasing currencies.
QString TKanneExprNames::runSpecialName(const QString& name, bool& found) {
    found = true;
    if (name == QLatin1String("$POHI_VAL_KANDE_KUUP"))
        return m_kanne.GetPohiVal({});
    // An input variable named like one of the rest is read instead.
    if (!m_kanne.FindContVar(name)) {
        if (name == QLatin1String("$Y$_REF_LOOKUP_NAME"))
            return m_kanne.RefLookupName;
        if (name == QLatin1String("$Y$_REF_LOOKUP_KONTO_NR"))
            return m_kanne.RefLookupKontoNr;
        if (name == QLatin1String("$Y$_REF_LOOKUP_ALLKONTO_NR"))
            return m_kanne.RefLookupAllkontoNr;
        if (name == QLatin1String("$Y$_REF_LOOKUP_ARVE_ID"))
            return m_kanne.RefLookupArveId;
        if (name == QLatin1String("$Y$_LEP_VAL") || name == QLatin1String("$Y$_LEP_ARVE_VAL"))
            return leasingCurrency(m_kanne, name);
    }
    found = false;
    return {};
}

// The fixed compound names over PART_ID, PART_KOHT_ID, ART_ID and
// RIDA_ART_ID; handled stays false for the names that go on as properties.
QString TKanneExprNames::fixedCompoundName(const QString& varName, const QString& property, bool& found,
                                           bool& handled) {
    handled = false;
    const bool partner = varName == QLatin1String("PART_ID") && property != QLatin1String("PART_AK") &&
                         property != QLatin1String("KM_VABASTUS_TOEND");
    const bool location = varName == QLatin1String("PART_KOHT_ID") &&
                          (property == QLatin1String("NIMI") || property == QLatin1String("PART_KOHT_NIMI"));
    const bool item = (varName == QLatin1String("ART_ID") || varName == QLatin1String("RIDA_ART_ID")) &&
                      (property == QLatin1String("NIMI") || property == QLatin1String("KULU_KONTO"));
    if (!partner && !location && !item)
        return {};
    handled = true;
    ContInpVar* v = m_kanne.FindContVar(varName);
    if (!v)
        return {};
    const bool hasValue = v->IsDefined() && !v->IsNull() && !v->AsString().trimmed().isEmpty();
    if (item) {
        const ArtData* a = hasValue ? m_kanne.Caches().GetArtData(v->AsString().trimmed()) : nullptr;
        found = a != nullptr;
        if (!a)
            return {};
        return property == QLatin1String("KULU_KONTO") ? a->KULU_KONTO : a->Nimi;
    }
    const int id = hasValue ? int(v->AsInt()) : 0;
    if (location) {
        found = id == 0;
        const ContInpVar* p = m_kanne.FindContVar(QStringLiteral("PART_ID"));
        const int partId = p && p->IsDefined() && !p->IsNull() ? int(p->AsInt()) : 0;
        const PartKohtData* k = id != 0 ? m_kanne.Caches().GetPartKohtData(id, partId) : nullptr;
        found = found || k != nullptr;
        return k ? k->Nimi : QString();
    }
    found = true;
    const PartnerData* p = id > 0 ? m_kanne.Caches().GetPartnerData(id) : nullptr;
    if (!p)
        return {};
    if (property == QLatin1String("PART_NIMI"))
        return p->Nimi;
    if (property == QLatin1String("PART_KOOD"))
        return p->KOOD;
    if (property == QLatin1String("RIIGI_KOOD"))
        return p->RIIGI_KOOD;
    if (property == QLatin1String("PART_G_KOOD"))
        return p->PART_G_KOOD;
    if (property == QLatin1String("PART_SUB_KOOD"))
        return p->PART_SUB_KOOD;
    found = false;
    handled = false;
    return {};
}

QString TKanneExprNames::companyName(const QString& property, bool& found) {
    const auto& firma = m_kanne.dmZQMainData().Firma();
    found = true;
    if (property == QLatin1String("FIR_KOOD"))
        return firma.FIR_KOOD.trimmed();
    if (property == QLatin1String("FIR_NIMI"))
        return firma.NIMI;
    if (property == QLatin1String("FIR_KOGUNIMI"))
        return firma.FIR_KOGUNIMI;
    if (property == QLatin1String("REGNR"))
        return firma.REGNR;
    found = false;
    return {};
}

// The names a run answers: its own, the compound and property names, the
// input variables, the graph and the totals (formatted).
QString TKanneExprNames::RunTextName(const QString& name, bool& found, void* extra) {
    QString value = runSpecialName(name, found);
    if (found)
        return value;
    if (const int dot = name.indexOf(u'.', 1); dot > 0) {
        const QString varName = name.left(dot), property = name.mid(dot + 1);
        bool handled = false;
        value = fixedCompoundName(varName, property, found, handled);
        if (handled)
            return value;
        if (ContInpVar* v = m_kanne.FindContVar(varName)) {
            if (v->LookupSource != 0 && !v->LookedUp)
                lookUpVariable(*v);
            value = inputVarProperty(*v, property, found);
        } else if (varName == QLatin1String("OMA_FIRMA"))
            value = companyName(property, found);
        if (found)
            return value;
    }
    if (ContInpVar* v = m_kanne.FindContVar(name)) {
        found = true;
        const bool hasValue = v->IsDefined() && !v->IsNull();
        if (hasValue && v->LookupSource != 0 && !v->LookedUp && !v->AsString().trimmed().isEmpty())
            lookUpVariable(*v);
        return hasValue ? v->AsString() : QString();
    }
    if (const zq::util::DepBase* node = m_kanne.DocForm() ? m_kanne.DocForm()->FindNode(name) : nullptr) {
        found = true;
        return node->HasValue() ? node->GetAsString() : QString();
    }
    const double number = m_kanne.GetTotalsVar(name, found, extra);
    return found ? totalsText(number) : QString();
}

// At most once per value (valuing a variable clears LookedUp); a failed
// look-up leaves the variable as it was, to be tried again.
void TKanneExprNames::lookUpVariable(ContInpVar& var) {
    if (!m_kanne.Broker())
        return;
    QString name;
    const QString text = var.IsDefined() && !var.IsNull() ? var.AsString() : QString();
    const QString key = m_kanne.Broker()
                            ->LookupByKind(var.LookupSource, text, var.LookupForced, m_kanne.trKanne(), name)
                            .trimmed();
    if (key.isEmpty())
        return;
    var.SetAsString(key);
    var.LookupValue.SetAsString(name.isEmpty() ? key : name);
    var.LookedUp = true;
}

// Read again on every call: the base document may change while a document
// based on it is being posted. The id is a bound parameter.
bool TKanneExprNames::OpenAlusdokAndmed() {
    const zq::db::Field* id = m_kanne.GetAlusdokIdField();
    const zq::db::Field* klass = m_kanne.GetAlusdokKlassField();
    if (!id || !klass || id->isNull() || klass->isNull())
        return false;
    const int kind = klass->asInteger();
    QString sql;
    if (kind == 1)
        sql = QStringLiteral("SELECT * FROM R_DOK WHERE R_DOK_HEAD_ID = :ID");
    else if (kind == 2)
        sql = QStringLiteral("SELECT * FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID");
    else
        return false;
    if (!m_quAlusdok || m_alusdokKlass != kind) {
        m_quAlusdok = std::make_unique<zq::db::QueryDataSet>(m_kanne.trKanne(), sql);
        m_alusdokKlass = kind;
    }
    m_quAlusdok->close();
    m_quAlusdok->setParam(QStringLiteral("ID"), id->asInteger());
    m_kanne.trKanne().ensureStarted();
    try {
        m_quAlusdok->open();
    } catch (const EZQError&) {
        // A company database without that kind of document has no base.
        m_quAlusdok.reset();
        return false;
    }
    return !m_quAlusdok->isEmpty();
}

double TKanneExprNames::FormulaNodeNumber(const QString& name, bool& found) const {
    const zq::util::DepBase* node = m_kanne.DocForm() ? m_kanne.DocForm()->FindNode(name) : nullptr;
    found = node != nullptr;
    return node && node->HasValue() ? node->GetAsDouble() : 0.0;
}

} // namespace zq::journal::expr
