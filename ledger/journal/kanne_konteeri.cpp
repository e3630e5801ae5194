/*
 * Turns a loaded posting description into entry rows: it values the variables, fills the entry
 * head and writes the rows of the header group, then those of the other groups, and posts the
 * entry when asked. runPosting wraps runGroups in a savepoint and undoes, cancels or keeps the
 * work by its outcome. Values come from the current variable source, which TKonteeriVarScope
 * installs and puts back, and it must be in place before a run that has visible variables or
 * groups to walk. Running totals kept for the run, the group and the current row description are
 * cleared at those three levels.
 */
#include "core/db/dberror.h"
#include "core/db/querydataset.h"
#include "core/db/savepoint_scope.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/autopost/contdesc.h"
#include "ledger/journal/kanne.h"
#include "ledger/journal/kanne_exprnames.h"
#include "ledger/journal/kanne_pvv.h"
#include "ledger/journal/kanne_reaviide.h"
#include "ledger/maindata/zqmaindata.h"

// The posting run: a description's groups and rows written into the open
// entry through its datasets, so that the field rules of typed values apply
// to generated ones as well.

using zq::autopost::ContDesc;
using zq::autopost::ContInpVar;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::db::DataSet;
using zq::db::Field;
using zq::util::_;
using zq::util::EZQError;
using zq::util::VarData;

namespace zq::journal {

namespace {

const QString kHeaderGroup = QStringLiteral("HEADER_GROUP");
const QString kSummaryGroup = QStringLiteral("SUMMARY_GROUP");

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

} // namespace

void TdmKanne::RebuildContVars(ContVarGroup& group, std::shared_ptr<ContInpVarList>& slot) {
    // The old list is let go first, so if building the new one throws, the slot is empty instead
    // of holding another group's variables.
    slot.reset();
    slot = std::make_shared<ContInpVarList>(group);
}

// The variables are copied, so values assigned during a run never reach the loaded description,
// which can serve the next run unchanged.
template <> void ContInputList<ContInpVar>::FillFromGroup(const ContVarGroup& group) {
    m_items.clear();
    for (int i = 0; i < group.Variables.Count(); ++i)
        Add(std::make_unique<ContInpVar>(*group.Variables.Get(i)));
}

// A group's variable hides a header variable of the same name. Null means that neither list has
// it.
ContInpVar* TdmKanne::FindContVar(const QString& name) {
    if (m_groupVars)
        if (ContInpVar* v = m_groupVars->Find(name))
            return v;
    return m_headerVars ? m_headerVars->Find(name) : nullptr;
}

// The result of posting is dropped here; a caller that needs it uses KonteeriJaKinnita.
void TdmKanne::Konteeri(bool post) {
    runPosting(post);
}

int TdmKanne::KonteeriJaKinnita() {
    return runPosting(true);
}

void TdmKanne::BeginPostingRun() {
    if (m_functionHost)
        m_functionHost->BeginPostingRun();
    // Stays true until the code that started the run clears it, so each way out of a run has to do
    // so.
    IsPosting = true;
}

// Runs the description and returns PostKanne's result, or 0 when no posting was asked for. On
// failure the order matters: roll back the savepoint, settle the learnt payer names, cancel the
// entry, then rethrow the first error.
int TdmKanne::runPosting(bool post) {
    ContDesc* desc = LoadedContDesc();
    if (!desc || !desc->FindContVarGroup(kHeaderGroup))
        throw EZQError(_("Puudub konteeringu põhigrupp"));
    // Checked before the run state and the savepoint exist, so a description refused here leaves
    // the entry untouched.
    expr::CheckRowConditions(*desc);
    // rolledBack: a failed run's work was taken back by its savepoint, what
    // it learnt of payer names with it.
    auto finish = [this, post](bool failed, bool rolledBack) {
        // Cleared after success and failure alike, so the next document can't take this one's
        // prepared values or current group for its own.
        m_headerPrepared = false;
        m_headerVars.reset();
        m_groupVars.reset();
        m_headerGroup = nullptr;
        m_currentGroup = nullptr;
        // Saving that did not complete leaves the entry as it was before.
        // The state tells the caller that it did not; a cancel that fails as
        // well goes to the log beside that. An entry made valid before its
        // rows goes back to new, its rows with it, before the cancel; when
        // that fails the cancel still runs and tells its own answer.
        try {
            dropRowsAfterPost();
        } catch (const EZQError& e) {
            qWarning("The entry made valid before its rows was not put back to new: %s",
                     qUtf8Printable(e.message()));
        }
        // Only a run that was to post can count as not posted. With post false the entry stays
        // open even after a failure, and its caller decides what becomes of it.
        const bool notPosted = post && GetState() != int(KandeState::Kehtiv);
        // What the run learnt about payer names goes with the entry: before
        // the cancel commits, a run that did not post undoes it.
        try {
            // After a rollback the names are already gone from the database, so only the record of
            // them is dropped. Otherwise End keeps them just when the run succeeded and the entry
            // was posted or posting wasn't asked for. A refused posting, for example, gives
            // End(false) and then the cancel.
            if (failed && rolledBack)
                m_pvvLearning->Discard();
            else
                m_pvvLearning->End(!failed && !notPosted);
        } catch (const EZQError& e) {
            qWarning("The payer names learnt by a posting that failed were not undone: %s",
                     qUtf8Printable(e.message()));
        }
        if (notPosted)
            if (const int r = CancelKanne(true); !cancelDone(r))
                qWarning("The entry that was not saved was not cancelled (%d): %s", r,
                         qUtf8Printable(FailureText(r)));
    };
    BeginPostingRun();
    m_pvvLearning->Begin();
    int posted = 0;
    // A run that fails takes back what it wrote before the entry is
    // cancelled (the cancel commits): its rows and whatever its functions
    // added on the way (references, sub-accounts, partners, reference
    // numbers of partners).
    auto runWork = std::make_unique<zq::db::SavepointScope>(*m_trKanne);
    try {
        posted = runGroups(*desc, post);
    } catch (...) {
        IsPosting = false;
        try {
            // A function may have committed the transaction on the way
            // (a sub-account added by the broker): then the savepoint is
            // gone and the learnt names are undone one by one.
            bool rolledBack = false;
            // A rollback that fails isn't an error of its own: rolledBack stays false, and finish
            // undoes the names through End instead.
            try {
                runWork->rollback();
                rolledBack = true;
            } catch (const EZQError&) {
            }
            // The savepoint has to be gone before finish runs, since the cancel in there commits
            // the transaction it belongs to.
            runWork.reset();
            finish(true, rolledBack);
        } catch (...) {
            // The run's own error is the one the user must see.
        }
        throw;
    }
    IsPosting = false;
    // A posted entry was committed with the run's work, which is then kept
    // already; otherwise the work stays in the open transaction.
    if (m_trKanne->isActive())
        try {
            runWork->release();
        } catch (const EZQError&) {
            // The transaction ended (the entry was saved) and began again.
        }
    runWork.reset();
    finish(false, false);
    // A refused posting doesn't throw: the caller gets the non-zero result, after finish has
    // cancelled the entry if it wasn't made valid.
    return posted;
}

// Writes the head first, because rows take the project and the reference text from it, then the
// header group's rows and the other groups in the order of the description.
int TdmKanne::runGroups(ContDesc& desc, bool post) {
    m_konteeriTotals.resetAll();
    try {
        m_headerGroup = desc.FindContVarGroup(kHeaderGroup);
        m_currentGroup = m_headerGroup;
        // PrepareHeaderVars valued them for this document already.
        if (!m_headerPrepared || !m_headerVars) {
            RebuildContVars(*m_headerGroup, m_headerVars);
            GetContVarValues(*m_headerVars);
        }
        // A preparation serves one run only; leaving the flag set would give the next document
        // these values.
        m_headerPrepared = false;
        FillKandeHead();
    } catch (const zq::util::TEvalExpError& e) {
        throw EZQError(zq::util::GetEvalErrorMessage(e));
    }
    // Has to stand between the head and the first row: the entry is made valid with its head
    // complete and before any row is written.
    if (post && canWriteRowsAfterPost(desc))
        beginRowsAfterPost();
    MakeGroupRows(*m_headerGroup);
    for (int i = 0; i < desc.Groups.Count(); ++i) {
        ContVarGroup* group = desc.Groups.Get(i);
        // The header group is already done, and a group without rows is passed over before the
        // source is asked to open its data.
        if (group == m_headerGroup || group->Rows.Count() == 0)
            continue;
        // Cleared once per group, not per record, so the group totals add up over all the records
        // the source delivers.
        m_konteeriTotals.resetGroup();
        m_currentGroup = group;
        RebuildContVars(*group, m_groupVars);
        // The summary group is made exactly once and the source isn't asked for records. It comes
        // at its own place in the list, so its run totals cover only the groups before it.
        const bool summary = group->Name == kSummaryGroup;
        if (!summary && !FirstInGroup(*group))
            continue;
        // For a source with three records the rows are made three times: after FirstInGroup and
        // after two successful NextInGroup calls, while the third NextInGroup ends the loop. The
        // variables are valued anew for each record.
        do {
            try {
                GetContVarValues(*m_groupVars);
            } catch (const zq::util::TEvalExpError& e) {
                throw EZQError(zq::util::GetEvalErrorMessage(e));
            }
            MakeGroupRows(*group);
        } while (!summary && NextInGroup(*group));
    }
    return post ? PostKanne(true) : 0;
}

// Works through the list in order: visible variables come from the source, hidden ones from their
// own expression. An expression that names another variable therefore needs that one to stand
// earlier in the list, or it won't see the value for this record.
void TdmKanne::GetContVarValues(ContInpVarList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        ContInpVar& var = *list.Get(i);
        var.Clear();
        if (!var.Hidden) {
            GetContVar(var);
            continue;
        }
        // A hidden variable has no other origin than its expression, so a blank one is a mistake
        // in the description and stops the run.
        if (isBlank(var.DefaultValue))
            throw EZQError(QStringLiteral("TdmKanne::Hidden GetContVar without sDefVal"));
        var.Assign(EvalExpression(var.DefaultValue, var.DataType == 0 ? int(VarData::String) : var.DataType));
    }
}

bool TdmKanne::FirstInGroup(ContVarGroup& group) {
    // Without an installed source there are no records to walk. The error says so at once instead
    // of making a group with no data.
    if (!m_varSource)
        throw EZQError(QStringLiteral("TdmKanne::FirstInGroup direct call"));
    return m_varSource->FirstInGroup(group);
}

bool TdmKanne::NextInGroup(ContVarGroup& group) {
    if (!m_varSource)
        throw EZQError(QStringLiteral("TdmKanne::NextInGroup direct call"));
    return m_varSource->NextInGroup(group);
}

void TdmKanne::GetContVar(ContInpVar& var) {
    if (!m_varSource)
        throw EZQError(QStringLiteral("TdmKanne::GetContVar direct call"));
    m_varSource->GetContVar(var);
}

// A source that offers no totals reports the name as not found, so the lookup can tell that from a
// total of 0.
double TKonteeriVarSource::GetTotalsVar(const QString&, bool& found, void*) {
    found = false;
    return 0;
}

// The previous source is remembered before the new one replaces it, so scopes can be nested. They
// must end in reverse order, and the source has to outlive its scope.
TKonteeriVarScope::TKonteeriVarScope(TdmKanne& kanne, TKonteeriVarSource& source)
    : m_kanne(kanne)
    , m_previous(kanne.m_varSource) {
    kanne.m_varSource = &source;
}

TKonteeriVarScope::~TKonteeriVarScope() {
    m_kanne.m_varSource = m_previous;
}

void TdmKanne::SetDateFromVar(Field& field, const QString& varName) {
    if (varName.isEmpty())
        return;
    ContInpVar* var = FindContVar(varName);
    // An unknown or undefined variable leaves the date already in the field, while a defined but
    // null one clears it.
    if (!var || !var->IsDefined())
        return;
    if (var->IsNull())
        field.clear();
    else
        field.setValue(var->AsDateTime());
}

// Takes the first that isn't blank: the currency variable, the description's default, the base
// currency for the date. A variable holding only spaces thus falls back to the default just as a
// missing one does.
QString TdmKanne::headerCurrency(const zq::autopost::TransHeaderDesc& h, const QDate& date) {
    QString val;
    if (!h.ValVar.isEmpty()) {
        bool found = false;
        val = GetSpecialVar(h.ValVar, found, this).trimmed();
        if (!found)
            val.clear();
    }
    if (val.isEmpty())
        val = h.DefVal.trimmed();
    if (val.isEmpty())
        val = GetPohiVal(date);
    return val;
}

void TdmKanne::FillKandeHead() {
    ContDesc& desc = *LoadedContDesc();
    const zq::autopost::TransHeaderDesc& h = desc.Header;
    DataSet& head = quKandeHead();
    // Remembers whether the edit was opened here. On an error only such an edit is cancelled; one
    // the caller had open keeps its values.
    const bool began = !head.isEditing();
    if (began)
        head.edit();
    auto setText = [this, &head](const char* field, const QString& text) {
        SetFieldText(head.fieldByName(QLatin1String(field)), text);
    };
    try {
        if (ParitoluKood > 0)
            head.setValue(QStringLiteral("PARITOLU"), ParitoluKood);
        else
            head.fieldByName(QStringLiteral("PARITOLU")).clear();
        // A transaction id set on the module wins over the description's expression, which is then
        // not evaluated at all.
        if (GetTehingId() > 0)
            setText("TEHING_ID", QString::number(GetTehingId()));
        else if (!h.TehingIdVar.isEmpty())
            if (const QString t = EvalExpression(h.TehingIdVar, VarData::String).GetAsString(); !isBlank(t))
                setText("TEHING_ID", t);
        SetDateFromVar(head.fieldByName(QStringLiteral("KANDE_KUUP")), h.KandeKuupVar);
        SetDateFromVar(head.fieldByName(QStringLiteral("DOK_KUUP")), h.DokKuupVar);
        SetDateFromVar(head.fieldByName(QStringLiteral("MAKSE_KUUP")), h.MakseKuupVar);
        if (!h.KandeSelgitus.isEmpty())
            setText("KANDE_SELGITUS", expandTags(h.KandeSelgitus));
        bool found = false;
        if (!isBlank(h.ProjektVar)) {
            // The text is tried as a variable name first and expanded as a template if no such
            // variable exists. A blank result leaves the head's project alone, whereas a blank
            // ProjektVar writes the default project, even an empty one.
            QString p = GetSpecialVar(h.ProjektVar, found, this);
            if (!found)
                p = expandTags(h.ProjektVar);
            if (!isBlank(p))
                setText("PROJEKT_ID", p.trimmed());
        } else {
            setText("PROJEKT_ID", h.DefProjekt.trimmed());
        }
        setText("DOK_TYYP", desc.Name2);
        setText("TEH_LIIK", desc.Name3);
        setText("VAL_KOOD", headerCurrency(h, {}));
        if (!h.DokTegNrVar.isEmpty()) {
            found = false;
            const QString nr = GetSpecialVar(h.DokTegNrVar, found, this);
            // An unknown variable leaves the field as it was; a known one is written even when it
            // is empty.
            if (found)
                setText("DOK_TEG_NR", nr);
        }
        if (!h.DokTegNimiVar.isEmpty())
            setText("DOK_TEG_NIMI", expandTags(h.DokTegNimiVar));
        if (!h.PartNimiVar.isEmpty()) {
            found = false;
            QString name = GetSpecialVar(h.PartNimiVar, found, this);
            if (!found)
                name = expandTags(h.PartNimiVar);
            if (!isBlank(name))
                SetPartnerName(name);
        }
        if (desc.ImpSessId > 0)
            head.setValue(QStringLiteral("IMP_SESS_ID"), desc.ImpSessId);
        head.post();
    } catch (...) {
        if (began && head.isEditing())
            head.cancel();
        throw;
    }
}

// Makes the rows of one group for its current variable values. An error is rethrown with the names
// of the description and the row in front, so the user can find the faulty line.
void TdmKanne::MakeGroupRows(ContVarGroup& group) {
    for (int i = 0; i < group.Rows.Count(); ++i) {
        const TRowDesc& desc = *group.Rows.Get(i);
        const QString descName = LoadedContDesc() ? LoadedContDesc()->Name.trimmed() : QString();
        const QString prefix = QStringLiteral("Konteering: ") + descName + QStringLiteral("\nRida: ") +
                               desc.ReaNimi.trimmed() + QLatin1Char('\n');
        DataSet& rows = quKandeRead();
        try {
            if (!isBlank(desc.UseCond) && !evalRowCondition(desc.UseCond))
                continue;
            // Cleared per row description and not per repetition, so the current totals add up
            // over the repeats and a repeat condition can test what has been written so far.
            m_konteeriTotals.resetCurrent();
            do {
                // The repeat condition is evaluated after the row is posted, so a row whose use
                // condition holds is written at least once, and exactly once when no repeat
                // condition is given.
                makeRow(desc);
            } while (!isBlank(desc.RepeatCond) && evalRowCondition(desc.RepeatCond));
        } catch (const zq::util::TEvalExpError& e) {
            // The unfinished row is dropped before the error goes on; otherwise the dataset would
            // stay in editing with a half-filled row.
            if (rows.isEditing())
                rows.cancel();
            throw EZQError(prefix + zq::util::GetEvalErrorMessage(e));
        } catch (const zq::db::DbError& e) {
            QString account;
            if (rows.isEditing()) {
                // The account number has to be read before the cancel, which throws away the row
                // that holds it.
                account = QLatin1Char('(') + _("konto nr:") + QLatin1Char(' ') +
                          rows.value(QStringLiteral("KONTO_NR")).toString() + QStringLiteral(")\n");
                rows.cancel();
            }
            throw EZQError(prefix + account + e.message(), e.detail());
        } catch (const EZQError& e) {
            if (rows.isEditing())
                rows.cancel();
            throw EZQError(prefix + e.message(), e.detail());
        } catch (...) {
            if (rows.isEditing())
                rows.cancel();
            throw;
        }
    }
}

// One entry row of the description: its fields, reference, amounts; posted
// and counted in the running totals.
void TdmKanne::makeRow(const TRowDesc& desc) {
    DataSet& rows = quKandeRead();
    rows.append();
    writeRowFields(desc);
    writeRowReference(desc);
    // The reference step can take the row out of editing. Then there is no row left to give
    // amounts to or to post.
    if (!rows.isEditing())
        return;
    auto amount = [this](const QString& text) {
        return zq::Decimal::fromDouble(
            zq::util::RoundBank(EvalExpression(text, VarData::Double).GetAsDouble()), 2);
    };
    // A blank expression leaves that side of the row untouched; it isn't set to 0.
    if (!isBlank(desc.DSumma))
        rows.setValue(QStringLiteral("D_SUM_VAL"), QVariant::fromValue(amount(desc.DSumma)));
    if (!isBlank(desc.KSumma))
        rows.setValue(QStringLiteral("K_SUM_VAL"), QVariant::fromValue(amount(desc.KSumma)));
    // Only after a search by balance that found an open item; without a reference the cash flow
    // class isn't set here.
    if ((desc.ViiteOtsing == 2 || desc.ViiteOtsing == 3) && !rows.value(QStringLiteral("ARVE_ID")).isNull())
        SetDefaultCashFlowClass(false);
    rows.post(); // counted in the running totals by the rows' after-post rule
}

// Reads the amounts from the row as it stands after posting, and a null amount adds 0. A row with
// only a debit side, say D_SUM 100 and K_SUM null, adds 100 and 0.
void TdmKanne::addPostedRowToTotals() {
    const DataSet& rows = quKandeRead();
    auto num = [&rows](const char* field) {
        return zq::Decimal::fromVariant(rows.value(QLatin1String(field))).value_or(zq::Decimal()).toDouble();
    };
    m_konteeriTotals.add(num("D_SUM"), num("K_SUM"), num("D_SUM_VAL"), num("K_SUM_VAL"));
}

// Pairs each dimension field with the address of its expression in the row description, so the
// result may be used only while desc lives. The pairs are written in this order, and a new
// dimension also needs the array size raised.
std::array<std::pair<const char*, const QString*>, 13> RowDimensionExpressions(const TRowDesc& desc) {
    return {{
        {"OMAKAPIT_KOOD", &desc.OmaKapitaliKlass},
        {"OBJKL_KOOD", &desc.ObjKlass},
        {"OBJKL_KOOD_2", &desc.ObjKlass2},
        {"OBJKL_KOOD_3", &desc.ObjKlass3},
        {"TEGEVUSALA_KOOD", &desc.FirTegevusAla},
        {"EMTAK_KOOD", &desc.FirEMTAK},
        {"MM_KOOD", &desc.MyygiMaksuLiik},
        {"DIM_FUNCTION_CODE", &desc.DimFunction},
        {"CN8", &desc.CN8},
        {"ART_ID", &desc.ArtId},
        {"ISTAT_TEH_LIIK_KOOD", &desc.IStatTehLiik},
        {"KARVL2020AP_ID", &desc.KARVL2020AP},
        {"TEENOV2020AP_ID", &desc.TEENOV2020AP},
    }};
}

void TdmKanne::writeRowFields(const TRowDesc& desc) {
    DataSet& rows = quKandeRead();
    auto text = [this](const QString& expr) { return EvalExpression(expr, VarData::String).GetAsString(); };
    // Generated values go in as a program sets them, under the row-text
    // guard, so the rows' field rules run; the dimension records they name
    // are read through the caches (once per module, not once per row).
    auto write = [this, &rows](const QString& field, const QString& value) {
        SetFieldText(rows.fieldByName(field), value);
    };
    // As in the head, the module's own transaction id goes before the one in the description.
    if (GetTehingId() >= 1)
        write(QStringLiteral("TEHING_ID"), QString::number(GetTehingId()));
    else if (!desc.TehingId.isEmpty())
        if (const QString t = text(desc.TehingId); !isBlank(t))
            write(QStringLiteral("TEHING_ID"), t);
    // The account goes in before the sub-account and the dimensions. Field rules run at each
    // write, so moving it would let them run against a row without its account.
    write(QStringLiteral("KONTO_NR"), text(desc.Konto).trimmed());
    auto optional = [&](const char* field, const QString& expr) {
        // Neither a blank expression nor a blank result touches the field, so a value set by an
        // earlier rule survives. A result of " 12 " is written as "12".
        if (isBlank(expr))
            return;
        if (const QString t = text(expr); !isBlank(t))
            write(QLatin1String(field), t.trimmed());
    };
    optional("ALLKONTO_NR", desc.Allkonto);
    optional("RVK_ID", desc.RVKlass);
    optional("LEPING_ID", desc.LepingVar);
    // A row without a project expression takes the head's project. One whose expression gives
    // blank text doesn't fall back to the head.
    if (isBlank(desc.ProjektVar))
        rows.setValue(QStringLiteral("PROJEKT_ID"), quKandeHead().value(QStringLiteral("PROJEKT_ID")));
    else
        optional("PROJEKT_ID", desc.ProjektVar);
    optional("KM_KOOD", desc.KMMaar);
    optional("RIIGI_KOOD", desc.Riik);
    if (dmZQMainData().UsesPVKlass())
        optional("PVK_KOOD", desc.PVKlass);
    for (const auto& [field, expr] : RowDimensionExpressions(desc))
        optional(field, *expr);
    // Quantities are written as evaluated, without the rounding to two places that amounts get.
    for (const auto& [field, expr] : {std::pair{"D_KOGUS", &desc.DKogus}, std::pair{"K_KOGUS", &desc.KKogus}})
        if (!isBlank(*expr))
            rows.setValue(QLatin1String(field), EvalExpression(*expr, VarData::Double).GetAsDouble());
    optional("OMA_RIIGI_KOOD", desc.OmaRiik);
    if (dmZQMainData().StateAccounting()) {
        optional("R_ALLIKAS_KOOD", desc.RRmtpAllikas);
        optional("R_RAHAVOO_KOOD", desc.RRmtpRvKood);
        optional("R_TEGEVUSALA_KOOD", desc.RRmtpTegAla);
        optional("R_TEH_PART_KOOD", desc.RRmtpTehPart);
    }
    QString val;
    if (!isBlank(desc.ValVar))
        val = text(desc.ValVar).trimmed();
    // The fallback goes from the row's own expression to the description's default and then to the
    // base currency. The head's currency variable isn't consulted, so a row that should follow it
    // needs its own expression.
    if (val.isEmpty())
        val = LoadedContDesc()->Header.DefVal.trimmed();
    if (val.isEmpty())
        val = GetPohiVal({});
    write(QStringLiteral("VAL_KOOD"), val);
    if (!isBlank(desc.ReaString))
        if (const QString t = text(desc.ReaString); !isBlank(t))
            write(QStringLiteral("REA_SELGITUS"), t);
}

void TdmKanne::writeRowReference(const TRowDesc& desc) {
    DataSet& rows = quKandeRead();
    const int mode = desc.ViiteOtsing;
    if (mode == 0) {
        // Mode 0 does no search: the evaluated text is written as the reference, and blank text
        // leaves the row without one.
        if (isBlank(desc.ViideVar))
            return;
        if (const QString t = EvalExpression(desc.ViideVar, VarData::String).GetAsString(); !isBlank(t))
            SetRowFieldText(QStringLiteral("ARVE_ID"), t.trimmed());
        return;
    }
    QString name;
    if (!isBlank(desc.ViideVar)) {
        name = EvalExpression(desc.ViideVar, VarData::String).GetAsString();
    } else {
        // With no expression the search text is built from the row and the head: sub-account "12"
        // and document number "A7" give "12-A7", and without a sub-account just "A7". The
        // sub-account must therefore be written before this step.
        name = rows.value(QStringLiteral("ALLKONTO_NR")).toString().trimmed();
        if (!name.isEmpty())
            name += QLatin1Char('-');
        name += quKandeHead().value(QStringLiteral("DOK_TEG_NR")).toString().trimmed();
    }
    if (mode == 4) {
        // Mode 4 writes the reference it is given for the name straight into the row, with no pick
        // among open items.
        rows.setValue(QStringLiteral("ARVE_ID"), Viide().LeiaLisaViide(name));
        return;
    }
    // Free (1), by debit balance (2) and by credit balance (3): the side of
    // the open items offered is the document kind of the pick.
    if (mode == 1)
        DokKind = -1;
    else if (mode == 2)
        DokKind = 2;
    else if (mode == 3)
        DokKind = 1;
    // DokKind must be set before this call. The pick works on the row being edited, and makeRow
    // checks right afterwards that the row is still in editing.
    Viide().PickViideForRow({}, name, true, true);
}

} // namespace zq::journal
