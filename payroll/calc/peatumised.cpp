// Absences and the contract suspensions they produce: the rules of the
// payroll module's suspension, vacation and certificate-row datasets.

#include "payroll/calc/peatumised.h"
#include "payroll/calc/toopalkfirma.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll::peatumised {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;

namespace {

// Chains a handler behind the one already in the slot instead of replacing it. The earlier handler
// runs first, and if it throws, the added one does not run.
void appendHandler(DataSet::Handler& slot, DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](DataSet& d) {
        if (previous)
            previous(d);
        added(d);
    };
}

// Applies the setup each time the dataset opens. A query without the named column is passed over
// silently.
void onOpenField(QueryDataSet& ds, const char* name, std::function<void(Field&)> setup) {
    const QString fieldName = QString::fromLatin1(name);
    zq::db::chainAfterOpen(ds, [fieldName, setup = std::move(setup)](DataSet& d) {
        if (Field* f = d.findField(fieldName))
            setup(*f);
    });
}

// A missing column, a null and a stored 0 all give 0, which callers read as "no such link".
int intValue(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

QVariant valueOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

// The trimmed register code of a suspension kind. Empty means that the kind needs no register
// entry; a null kind gives that answer without a query.
QString peatumiseToorKood(zq::db::Transaction& tr, const QVariant& liik) {
    if (liik.isNull())
        return {};
    return zq::db::selectValue(tr,
                               QStringLiteral("SELECT TOR_TL_PEAT_KOOD FROM TL_PEATUMISE_LIIGID "
                                              "WHERE TL_PEAT_LIIK_KOOD = :K"),
                               {{QStringLiteral("K"), liik}})
        .toString()
        .trimmed();
}

// Kept untranslated; the text handlers translate them at use, so display and typed input follow
// the same wording.
const QString kEsmane = QStringLiteral("Esmane");
const QString kJarg = QStringLiteral("Järg");

} // namespace

// The wired handlers hold a pointer to this object, so it must exist for as long as the datasets
// can fire them.
TPeatumised::TPeatumised(TdmTooPalkFirma& palk)
    : m_palk(palk) {
    wireSuspensions();
}

void TPeatumised::wireSuspensions() {
    // The same suspension can be reached through three datasets: the main list and the details of
    // vacations and certificate rows. The guard is put on edit and delete in each of them.
    for (QueryDataSet* ds :
         {&m_palk.quTLPeatumised(), &m_palk.quTegPuhTLPeat(), &m_palk.quHLRidaTLPeatum()}) {
        appendHandler(ds->beforeEdit, [this](DataSet& d) { quTLPeatumisedBeforeEdit(d); });
        appendHandler(ds->beforeDelete, [this](DataSet& d) { quTLPeatumisedBeforeEdit(d); });
    }
    appendHandler(m_palk.quTegelikPuhkus().afterPost, [this](DataSet& d) { quTegelikPuhkusAfterPost(d); });
    appendHandler(m_palk.quTLPeatumised().afterPost, [this](DataSet& d) { quTLPeatumisedAfterPost(d); });
    appendHandler(m_palk.quHLRead().afterPost, [this](DataSet& d) { quHLReadAfterPost(d); });
    appendHandler(m_palk.quHLRead().afterDelete, [this](DataSet& d) { quHLReadAfterDelete(d); });
    // Opens the certificate kinds before the certificates, so that the kinds are available once
    // the certificates load.
    appendHandler(m_palk.quHaigusLehed().beforeOpen, [this](DataSet&) {
        QueryDataSet& liigid = m_palk.dataSet("tamHaigusLeheLiigid");
        if (!liigid.isActive())
            liigid.open();
    });
    // For quHLRead these are added behind its own handlers above, so saving and refreshing there
    // have already run when these are called.
    for (QueryDataSet* ds : {&m_palk.quVtpKorr(), &m_palk.quHLRead()}) {
        appendHandler(ds->afterPost, [this](DataSet& d) { m_palk.SaveChangesAfterPost(d); });
        appendHandler(ds->afterDelete, [this](DataSet& d) { m_palk.SaveChangesAfterPost(d); });
        const auto handler = [this](DataSet& d, const zq::util::EZQError& e, zq::db::DataAction& a) {
            m_palk.HandlePostDeleteError(d, e, a);
        };
        // Assigned directly, unlike the chained events: an error handler set on these datasets
        // earlier is replaced.
        ds->onPostError = handler;
        ds->onDeleteError = handler;
    }

    onOpenField(m_palk.quHaigusLehed(), "ESMANE_JARG", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) { quHaigusLehedESMANE_JARGGetText(x, t, d); };
        f.onSetText = [this](Field& x, const QString& t) { quHaigusLehedESMANE_JARGSetText(x, t); };
    });
    const auto algus = [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { OnAlgusKuupCheckSetText(x, t); };
    };
    const auto lopp = [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { OnLopuKuupCheckSetText(x, t); };
    };
    // The three absence datasets differ only in their column names, so they share one start-date
    // and one end-date check.
    for (const auto& [ds, a, l] : {std::tuple{&m_palk.quTLPeatumised(), "TL_PEAT_ALGUS", "TL_PEAT_LOPP"},
                                   std::tuple{&m_palk.quTegelikPuhkus(), "TP_ALGUS", "TP_LOPP"},
                                   std::tuple{&m_palk.quHLRead(), "HL_RIDA_ALGUS", "HL_RIDA_LOPP"}}) {
        onOpenField(*ds, a, algus);
        onOpenField(*ds, l, lopp);
    }
    onOpenField(m_palk.quTLPeatumised(), "TL_P_TOR_KANNE_OK", [this](Field& f) {
        f.setDisplayLabel(QStringLiteral("TÖR_Kanne"));
        f.onGetText = [this](Field& x, QString& t, bool d) {
            quTLPeatumisedTL_P_TOR_KANNE_OKGetText(x, t, d);
        };
    });
}

// A row with neither source id was entered directly and may be changed freely. With
// TEGELIK_PUHKUS_ID 12 the message names "id=12" and points to the vacations table; the
// certificate row is looked at only when there is no vacation.
void TPeatumised::quTLPeatumisedBeforeEdit(DataSet& ds) {
    if (m_sisemineMuutus)
        return;
    QString teade;
    if (const int puhkus = intValue(ds, "TEGELIK_PUHKUS_ID"); puhkus != 0)
        teade =
            _("Töölepingu peatumise aluseks on puhkuse rida %1.").arg(QStringLiteral("id=%1").arg(puhkus)) +
            u' ' + _("Muutmine käib tabelis 'Tegelikud puhkused'!");
    else if (const int rida = intValue(ds, "HL_RIDA_ID"); rida != 0)
        teade = _("Töölepingu peatumise aluseks on töövõimetuslehe rida %1.")
                    .arg(QStringLiteral("id=%1").arg(rida)) +
                u' ' + _("Muutmine käib tabelis 'Töövõimetuslehed'!");
    else
        return;
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning, teade, QString());
    // The message alone does not stop the operation; this call abandons the edit or delete.
    zq::db::abortAction();
}

// The mark has two texts: the raw value for editing and a sign for display. The display text looks
// up the kind's register code in the database each time it is asked for. A null mark counts as not
// made.
void TPeatumised::quTLPeatumisedTL_P_TOR_KANNE_OKGetText(Field& field, QString& text, bool displayText) {
    if (!displayText) {
        text = field.isNull() ? QString() : field.asString();
        return;
    }
    const DataSet* ds = field.dataSet();
    if (!ds || peatumiseToorKood(m_palk.GetTransaction(), valueOf(*ds, "TL_PEAT_LIIK_KOOD")).isEmpty()) {
        text.clear();
        return;
    }
    text = !field.isNull() && field.asInteger() == 1 ? QStringLiteral("+") : _("TEGEMATA");
}

void TPeatumised::SeaToorKanneTehtud(int flag) {
    QueryDataSet& ds = m_palk.quTLPeatumised();
    if (!ds.isActive() || ds.isEmpty())
        return;
    if (peatumiseToorKood(m_palk.GetTransaction(), valueOf(ds, "TL_PEAT_LIIK_KOOD")).isEmpty())
        throw zq::util::EZQError(_("TÖR kanne pole vajalik"));
    const QVariant praegu = valueOf(ds, "TL_P_TOR_KANNE_OK");
    // A null mark is not taken as equal to 0, so unmarking a row that was never marked still
    // stores 0.
    if (!praegu.isNull() && praegu.toInt() == flag)
        return;
    // True when the row was only being viewed. If the user is already editing it, just the value
    // is set, and posting or cancelling stays with the user.
    const bool sirvis = !ds.isEditing();
    // Must be set before edit(), whose beforeEdit event runs the guard and would refuse a
    // suspension derived from a vacation or certificate row.
    m_sisemineMuutus = true;
    try {
        if (sirvis)
            ds.edit();
        ds.setValue(QStringLiteral("TL_P_TOR_KANNE_OK"), flag);
        if (sirvis)
            ds.post();
    } catch (...) {
        // Cleared on failure too; otherwise the guard would stay off and derived suspensions could
        // be edited directly.
        m_sisemineMuutus = false;
        if (sirvis && ds.isEditing())
            ds.cancel();
        throw;
    }
    m_sisemineMuutus = false;
}

// A typed suspension takes the person's shifts inside it (and lets go of
// those it no longer covers), committed with the row.
void TPeatumised::quTLPeatumisedAfterPost(DataSet& ds) {
    const int id = intValue(ds, "TL_PEATUMINE_ID");
    const int iKId = intValue(ds, "I_K_ID");
    if (id == 0 || iKId == 0)
        return;
    // The shifts are linked in the module's transaction before the save below, so the row and its
    // shifts are committed together.
    m_palk.SeoGraafikPeatumisega(id, iKId, ds.value(QStringLiteral("TL_PEAT_ALGUS")).toDate(),
                                 ds.value(QStringLiteral("TL_PEAT_LOPP")).toDate(), m_palk.GetTransaction());
    m_palk.SaveChangesAfterPost(ds);
}

// The database wrote the suspension with the vacation; the committed state
// is shown in the detail.
void TPeatumised::quTegelikPuhkusAfterPost(DataSet&) {
    // Needed because the database changes the suspension without this dataset knowing. A closed
    // detail is left closed.
    if (m_palk.quTegPuhTLPeat().isActive())
        m_palk.quTegPuhTLPeat().requery();
}

// The missing setting brings only a warning: the row is already posted and is still saved. The
// shared save step comes before the requery, so the detail shows the suspension as committed.
void TPeatumised::quHLReadAfterPost(DataSet&) {
    QString liik;
    if (!m_palk.MainData().settings().GetSetupParamStr(QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT"), liik) ||
        liik.trimmed().isEmpty())
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Warning,
            _("Parameeter '%1' väärtustamata!").arg(QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT")), QString());
    quHLReadAfterDelete(m_palk.quHLRead());
    if (m_palk.quHLRidaTLPeatum().isActive())
        m_palk.quHLRidaTLPeatum().requery();
}

// The certificate's first day, last day and day count follow its rows.
void TPeatumised::quHLReadAfterDelete(DataSet&) {
    // Saved first, so the certificate is read back with the values that follow from the stored
    // rows. Only the current certificate record is refreshed, and only if there is one.
    m_palk.SaveChangesAfterPost(m_palk.quHLRead());
    if (m_palk.quHaigusLehed().isActive() && !m_palk.quHaigusLehed().isEmpty())
        m_palk.quHaigusLehed().refreshRecord();
}

void TPeatumised::quHaigusLehedESMANE_JARGGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    const int v = field.asInteger();
    // A value other than 0 or 1 is shown as its number, so unexpected data stays visible.
    text = v == 0 ? _(kEsmane) : v == 1 ? _(kJarg) : QString::number(v);
}

// Accepts the digit or the beginning of a word in any letter case: "e" or "esm" stores 0, "j"
// stores 1. Empty text clears the field, and anything else leaves the old value. The first word is
// tested first, so it wins if translated words share a beginning.
void TPeatumised::quHaigusLehedESMANE_JARGSetText(Field& field, const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        field.clear();
    else if (t == u'0' || _(kEsmane).toUpper().startsWith(t))
        field.setValue(0);
    else if (t == u'1' || _(kJarg).toUpper().startsWith(t))
        field.setValue(1);
}

namespace {

// An invalid date, as when a date is being removed, is shown as empty quotes in the message.
void refuseDate(const QDate& uus) {
    const QString kuup = uus.isValid() ? uus.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                           _("Sobimatu kuupäev '%1'").arg(kuup) + QStringLiteral(": ") +
                                               _("palgaperiood on lukustatud!"),
                                           QString());
}

} // namespace

// The module judges the old and new dates together, since leaving a locked period matters as much
// as entering one. An empty field counts as an invalid old date. After a refusal the field is not
// touched.
void TPeatumised::OnAlgusKuupCheckSetText(Field& field, const QString& text) {
    const QDate uus = m_palk.LoeKuupaev(text);
    const QDate vana = field.isNull() ? QDate() : field.asDate();
    if (!m_palk.VoibAlgusKuupMuuta(uus, vana)) {
        refuseDate(uus);
        return;
    }
    // A change to no date is also checked above before the field is cleared.
    if (uus.isValid())
        field.setValue(uus);
    else
        field.clear();
}

// Works as the start-date check does, but asks the module's separate rule for end dates, so the
// two must not be swapped when wiring columns.
void TPeatumised::OnLopuKuupCheckSetText(Field& field, const QString& text) {
    const QDate uus = m_palk.LoeKuupaev(text);
    const QDate vana = field.isNull() ? QDate() : field.asDate();
    if (!m_palk.VoibLopuKuupMuuta(uus, vana)) {
        refuseDate(uus);
        return;
    }
    if (uus.isValid())
        field.setValue(uus);
    else
        field.clear();
}

} // namespace zq::payroll::peatumised
