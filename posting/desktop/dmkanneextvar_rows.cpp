// The entry of an outside document as the description builds it: the header
// parameters once, then the rows of every group, each inserted at once.

#include "core/db/dberror.h"
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/trowdesc.h"
#include "ledger/journal/kanne_reaviide.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/desktop/dmkanneextvar.h"

using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::posting {

namespace {

// A null, empty or all-whitespace text counts as blank, so an expression padded with spaces is
// treated as not given.
bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

QString trimmedText(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

// RoundBank comes first, then the value is stored with two decimals, so the row that is inserted
// and the totals read back from it use the same rounded figure.
QVariant money(double v) {
    return QVariant::fromValue(zq::Decimal::fromDouble(zq::util::RoundBank(v), 2));
}

// Null and unreadable values count as 0, so the unused side of a row adds nothing to the totals.
double number(const QVariant& v) {
    return v.isNull() ? 0.0 : zq::Decimal::fromVariant(v).value_or(zq::Decimal()).toDouble();
}

} // namespace

// Needs a loaded description, which is dereferenced without a test. The values gather in m_head
// and go out in one update at the end, so a throw on the way leaves the stored header as it was.
// buildRow and rowRate later read the date, project and base currency from the same map, so the
// header has to be filled before the first row.
void TdmKanneExtVar::FillKandeHead() {
    zq::autopost::ContDesc& desc = *LoadedContDesc();
    const zq::autopost::TransHeaderDesc& h = desc.Header;
    const auto dateOf = [this](const QString& varName, const char* column) {
        if (varName.isEmpty())
            return;
        // An undefined or null variable leaves the column as m_head already has it.
        ContInpVar* var = FindContVar(varName);
        if (var && var->IsDefined() && !var->IsNull())
            m_head.insert(QLatin1String(column), var->AsDateTime().date());
    };
    if (ParitoluKood > 0)
        m_head.insert(QStringLiteral("PARITOLU"), ParitoluKood);
    if (!h.TehingIdVar.isEmpty())
        if (const QString t = textOf(h.TehingIdVar); !isBlank(t))
            m_head.insert(QStringLiteral("TEHING_ID"), t.trimmed());
    dateOf(h.KandeKuupVar, "KANDE_KUUP");
    // Checked before the currencies are looked up, because both are asked for on this date and
    // rowRate needs it for every row. A date already in m_head passes too.
    if (m_head.value(QStringLiteral("KANDE_KUUP")).isNull())
        throw EZQError(QStringLiteral("Kande kuupäev puudub!"));
    dateOf(h.DokKuupVar, "DOK_KUUP");
    dateOf(h.MakseKuupVar, "MAKSE_KUUP");
    if (!h.KandeSelgitus.isEmpty())
        m_head.insert(QStringLiteral("KANDE_SELGITUS"), expandTags(h.KandeSelgitus));
    bool found = false;
    // A special variable wins over tag expansion. DefProjekt counts only when the description
    // names no project variable: one that evaluates to blank does not fall back to it.
    if (!h.ProjektVar.isEmpty()) {
        QString p = GetSpecialVar(h.ProjektVar, found, this);
        if (!found)
            p = expandTags(h.ProjektVar);
        if (!isBlank(p))
            m_head.insert(QStringLiteral("PROJEKT_ID"), p.trimmed());
    } else if (!isBlank(h.DefProjekt)) {
        m_head.insert(QStringLiteral("PROJEKT_ID"), h.DefProjekt.trimmed());
    }
    const QString dokTyyp = desc.Name2.trimmed();
    m_head.insert(QStringLiteral("DOK_TYYP"), dokTyyp);
    // The sub-ledger side of the entry follows its document type.
    const int kind = dokTyyp.isEmpty() ? -1 : dmZQMainData().GetDokTyypTekitabTasu(dokTyyp);
    // Swaps 1 and 2 and keeps other values: type 1 gives DokKind 2, type 2 gives 1, and an empty
    // document type gives -1.
    DokKind = kind == 1 ? 2 : kind == 2 ? 1 : kind;
    m_head.insert(QStringLiteral("TEH_LIIK"), desc.Name3.trimmed());
    // The earlier document number is kept only while the document type stays the same. The initial
    // m_prevDokNr of -1 fails the test, so no number is set here then.
    if (m_prevDokTyyp.trimmed() == dokTyyp && m_prevDokNr > 0)
        m_head.insert(QStringLiteral("DOK_NR"), m_prevDokNr);
    const QDate kuup = m_head.value(QStringLiteral("KANDE_KUUP")).toDate();
    m_head.insert(QStringLiteral("VAL_KOOD"), headerCurrency(h, kuup));
    m_head.insert(QStringLiteral("PVAL_KOOD"), GetPohiVal(kuup));
    if (!h.DokTegNrVar.isEmpty()) {
        // Cleared again because the project look-up above may have left it true. Unlike the name
        // below, the number has no tag expansion to fall back on.
        found = false;
        const QString nr = GetSpecialVar(h.DokTegNrVar, found, this);
        if (found)
            m_head.insert(QStringLiteral("DOK_TEG_NR"), nr);
    }
    if (!h.DokTegNimiVar.isEmpty())
        if (const QString t = expandTags(h.DokTegNimiVar); !t.isEmpty())
            m_head.insert(QStringLiteral("DOK_TEG_NIMI"), t);
    if (!h.PartNimiVar.isEmpty()) {
        found = false;
        QString name = GetSpecialVar(h.PartNimiVar, found, this);
        if (!found || name.isEmpty())
            name = expandTags(h.PartNimiVar);
        if (!isBlank(name))
            m_head.insert(QStringLiteral("PART_NIMI"), name.trimmed());
    }
    if (desc.ImpSessId > 0)
        m_head.insert(QStringLiteral("IMP_SESS_ID"), desc.ImpSessId);
    // Everything the header is to store must be in m_head by now; a later insert changes the map
    // but not the written header.
    bind(*m_sqlUpdKandePais, m_head);
    m_sqlUpdKandePais->execute();
}

// Writes the rows of the group's descriptions in their order. An error in one row ends the whole
// call, and its message gains the description's and the row's name so that the user can find the
// faulty expression.
void TdmKanneExtVar::MakeGroupRows(ContVarGroup& group) {
    // Groups are told apart by address. Repeated calls for the same group, such as one per item,
    // go on adding to its totals; only a change of group resets them.
    if (m_totalsGroup != &group) {
        m_totals.resetGroup();
        m_totalsGroup = &group;
    }
    const QString descName = LoadedContDesc() ? LoadedContDesc()->Name.trimmed() : QString();
    for (int i = 0; i < group.Rows.Count(); ++i) {
        const TRowDesc& desc = *group.Rows.Get(i);
        const QString prefix = _("Konteering:") + u' ' + descName + QStringLiteral(", ") + _("Rida:") + u' ' +
                               desc.ReaNimi.trimmed() + QStringLiteral("\r\n");
        try {
            // A blank condition means the row is wanted; a false one skips to the next description
            // without touching the current totals.
            if (!isBlank(desc.UseCond) && !evalRowCondition(desc.UseCond))
                continue;
            // Reset once per description and outside the loop, so all the rows that RepeatCond
            // produces add up together.
            m_totals.resetCurrent();
            // The row is inserted before RepeatCond is evaluated, so there is at least one row and
            // the condition sees totals that include it. A condition that is true twice and then
            // false gives three rows.
            do {
                buildRow(desc);
                insertRow();
            } while (!isBlank(desc.RepeatCond) && evalRowCondition(desc.RepeatCond));
        } catch (const zq::util::TEvalExpError& e) {
            throw EZQError(prefix + zq::util::GetEvalErrorMessage(e));
        } catch (const zq::db::DbError& e) {
            // m_row still holds the row being written, so the message can name its account.
            throw EZQError(prefix + u'(' + _("konto nr:") + u' ' +
                               m_row.value(QStringLiteral("KONTO_NR")).toString() + QStringLiteral(")\n") +
                               e.message(),
                           e.detail());
        } catch (const EZQError& e) {
            throw EZQError(prefix + e.message(), e.detail());
        }
    }
}

// The order of the steps matters. The account, sub-account and currency must be in m_row before
// writeRowReference, which passes them to the look-up, and the currency before writeAmounts, where
// rowRate refuses a row without one.
void TdmKanneExtVar::buildRow(const TRowDesc& desc) {
    clearRow();
    // A blank expression is not evaluated, and a blank result adds no value for the column.
    const auto optional = [this](const char* column, const QString& expression) {
        if (isBlank(expression))
            return;
        if (const QString t = textOf(expression); !isBlank(t))
            m_row.insert(QLatin1String(column), t.trimmed());
    };
    optional("TEHING_ID", desc.TehingId);
    // Inserted even when the result is empty, unlike the optional columns.
    m_row.insert(QStringLiteral("KONTO_NR"), textOf(desc.Konto).trimmed());
    optional("ALLKONTO_NR", desc.Allkonto);
    optional("RVK_ID", desc.RVKlass);
    optional("LEPING_ID", desc.LepingVar);
    // The header's project is inherited only when the row has no expression of its own; an
    // expression with a blank result does not bring it back.
    if (!isBlank(desc.ProjektVar))
        optional("PROJEKT_ID", desc.ProjektVar);
    else
        m_row.insert(QStringLiteral("PROJEKT_ID"), m_head.value(QStringLiteral("PROJEKT_ID")));
    optional("KM_KOOD", desc.KMMaar);
    optional("RIIGI_KOOD", desc.Riik);
    if (dmZQMainData().UsesPVKlass())
        optional("PVK_KOOD", desc.PVKlass);
    for (const auto& [column, expression] : zq::journal::RowDimensionExpressions(desc))
        optional(column, *expression);
    // Quantities are stored as evaluated, without the two-decimal rounding of the amounts.
    for (const auto& [column, expression] :
         {std::pair{"D_KOGUS", &desc.DKogus}, std::pair{"K_KOGUS", &desc.KKogus}})
        if (!isBlank(*expression))
            m_row.insert(QLatin1String(column), EvalExpression(*expression, VarData::Double).GetAsDouble());
    optional("OMA_RIIGI_KOOD", desc.OmaRiik);
    if (dmZQMainData().StateAccounting()) {
        optional("R_ALLIKAS_KOOD", desc.RRmtpAllikas);
        optional("R_RAHAVOO_KOOD", desc.RRmtpRvKood);
        optional("R_TEGEVUSALA_KOOD", desc.RRmtpTegAla);
        optional("R_TEH_PART_KOOD", desc.RRmtpTehPart);
    }
    QString val = isBlank(desc.ValVar) ? QString() : textOf(desc.ValVar).trimmed();
    // A row without a currency of its own takes the base currency valid on the entry date, the one
    // FillKandeHead stored as PVAL_KOOD, so its rate is 1.
    if (val.isEmpty())
        val = GetPohiVal(m_head.value(QStringLiteral("KANDE_KUUP")).toDate());
    m_row.insert(QStringLiteral("VAL_KOOD"), val);
    optional("REA_SELGITUS", desc.ReaString);
    writeRowReference(desc);
    writeAmounts(desc);
}

// The mode decides where ARVE_ID comes from: in mode 0 the expression gives the id itself, in mode
// 4 a text is found or added as a reference, and the remaining modes let the broker pick one.
void TdmKanneExtVar::writeRowReference(const TRowDesc& desc) {
    const int mode = desc.ViiteOtsing;
    if (mode == 0) {
        if (!isBlank(desc.ViideVar))
            if (const QString t = textOf(desc.ViideVar); !isBlank(t))
                m_row.insert(QStringLiteral("ARVE_ID"), t.trimmed());
        return;
    }
    QString name;
    if (!isBlank(desc.ViideVar)) {
        name = textOf(desc.ViideVar);
    } else {
        // Without an expression the search text is built from sub-account and document number: 120
        // and A7 give "120-A7", and without a sub-account just "A7".
        name = trimmedText(m_row.value(QStringLiteral("ALLKONTO_NR")));
        if (!name.isEmpty())
            name += u'-';
        name += trimmedText(m_head.value(QStringLiteral("DOK_TEG_NR")));
    }
    if (mode == 4) {
        const int id = Viide().LeiaLisaViide(name);
        if (id > 0)
            m_row.insert(QStringLiteral("ARVE_ID"), id);
        return;
    }
    // Free (1), by debit balance (2) and by credit balance (3): the
    // broker's reference dialogs, as for a row typed by hand.
    DokKind = mode == 1 ? -1 : mode == 2 ? 2 : 1;
    // Cleared before the early returns below, so a look-up without a broker or a choice does not
    // keep the sum of an earlier row.
    RefLookupSum = 0;
    if (!Broker())
        return;
    zq::journal::TViideOtsing r;
    r.searchText = name;
    r.transaction = &trKanne();
    r.kontoNr = trimmedText(m_row.value(QStringLiteral("KONTO_NR")));
    r.allkontoNr = m_row.value(QStringLiteral("ALLKONTO_NR")).toInt();
    r.reaVal = trimmedText(m_row.value(QStringLiteral("VAL_KOOD")));
    r.headId = m_head.value(QStringLiteral("HEAD_ID")).toInt();
    // Follows from the DokKind just set: mode 2 gives DokKind 2 and pool 1, mode 3 gives DokKind 1
    // and pool 2, and mode 1 gives pool 0.
    r.pool = DokKind == 2 ? 1 : DokKind == 1 ? 2 : 0;
    const QString arveId = Broker()->PickViideForEntry(r).value_or(QString()).trimmed();
    if (arveId.isEmpty())
        return;
    m_row.insert(QStringLiteral("ARVE_ID"), arveId);
    // The request also carries answers back: the account may come back different, and a non-empty
    // one then replaces the row's account.
    if (!r.kontoNr.trimmed().isEmpty() && r.kontoNr.trimmed() != m_row.value(QStringLiteral("KONTO_NR")))
        m_row.insert(QStringLiteral("KONTO_NR"), r.kontoNr.trimmed());
    if (r.valitudMidagi)
        RefLookupSum = r.volg.toDouble();
}

// Debit from DSumma; a non-zero credit replaces it, a zero credit does not.
void TdmKanneExtVar::writeAmounts(const TRowDesc& desc) {
    const auto amount = [this](const QString& text) {
        return zq::util::RoundBank(EvalExpression(text, VarData::Double).GetAsDouble());
    };
    // The currency amount is rounded before it is multiplied, and the product is rounded again:
    // 10.00 at a rate of 0.5 gives D_SUM_VAL 10.00 and D_SUM 5.00.
    if (!isBlank(desc.DSumma)) {
        const double d = amount(desc.DSumma);
        m_row.insert(QStringLiteral("D_SUM_VAL"), money(d));
        m_row.insert(QStringLiteral("D_SUM"), money(d * rowRate()));
    }
    if (!isBlank(desc.KSumma)) {
        const double k = amount(desc.KSumma);
        // With a debit of 100, a credit of 0 keeps the debit, while a credit of 40 empties both
        // debit columns and leaves 40 alone. Without a debit, a zero credit is written as 0.00.
        if (!(k == 0 && !m_row.value(QStringLiteral("D_SUM_VAL")).isNull())) {
            m_row.insert(QStringLiteral("D_SUM_VAL"), QVariant());
            m_row.insert(QStringLiteral("D_SUM"), QVariant());
            m_row.insert(QStringLiteral("K_SUM_VAL"), money(k));
            m_row.insert(QStringLiteral("K_SUM"), money(k * rowRate()));
        }
    }
    // Read back from m_row after the choice of side, so a debit replaced by a credit is not
    // counted.
    m_totals.add(number(m_row.value(QStringLiteral("D_SUM"))), number(m_row.value(QStringLiteral("K_SUM"))),
                 number(m_row.value(QStringLiteral("D_SUM_VAL"))),
                 number(m_row.value(QStringLiteral("K_SUM_VAL"))));
}

double TdmKanneExtVar::rowRate() {
    const QVariant kuup = m_head.value(QStringLiteral("KANDE_KUUP"));
    if (kuup.isNull())
        throw EZQError(QStringLiteral("Kande kuupäev puudub!"));
    const QString val = trimmedText(m_row.value(QStringLiteral("VAL_KOOD")));
    if (val.isEmpty())
        throw EZQError(QStringLiteral("Rea valuuta puudub!"));
    const QString pval = trimmedText(m_head.value(QStringLiteral("PVAL_KOOD")));
    // The base currency needs no stored rate, so neither the look-up nor the question is reached.
    if (val == pval)
        return 1.0;
    const QDate date = kuup.toDate();
    double rate = dmZQMainData().GetValuutaKurss(dmZQMainData().GetFirKood(), val, pval, date).toDouble();
    // The caller is asked only when no positive rate is stored for the date. If the answer is not
    // positive either, the result is 0 and the base amount becomes 0 while the currency amount
    // stays.
    if (rate <= 0)
        rate = AskKurss(0, val, pval, date);
    return rate > 0 ? rate : 0.0;
}

void TdmKanneExtVar::insertRow() {
    bind(*m_sqlInsertKandeRida, m_row);
    m_sqlInsertKandeRida->execute();
}

int TdmKanneExtVar::FindAddViide(const QString& viideNr, int allkonto, const QString& name,
                                 const QString& text2, int last, bool add) {
    // All five values must match; the add flag is not compared. The test on LastViideId keeps the
    // empty initial values from passing as an answer.
    if (LastViideId > 0 && viideNr == LastViideNr && allkonto == LastViideAllkonto && name == LastViideName &&
        text2 == LastViideText2 && last == LastViideLast)
        return LastViideId;
    zq::db::Transaction& tr = Viide().trUusViide();
    zq::db::TransactionScope scope(tr);
    const int id = dmZQMainData().FindAddViide(viideNr, allkonto, add, name, tr, text2, last);
    scope.commit();
    if (id > 0) {
        // Remembered only after the commit, so a commit that throws leaves the previous answer in
        // place.
        LastViideNr = viideNr;
        LastViideAllkonto = allkonto;
        LastViideName = name;
        LastViideText2 = text2;
        LastViideLast = last;
        LastViideId = id;
    }
    return id;
}

} // namespace zq::posting
