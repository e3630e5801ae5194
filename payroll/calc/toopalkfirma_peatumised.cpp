// Absences and the contract suspensions they produce. The database writes a
// vacation's and a certificate row's suspension in the same statement as the
// source (so both are saved or refused together); the module keeps the
// derived suspensions from being changed directly, checks typed dates against
// the confirmed payroll periods and refreshes what the database filled in.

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

namespace zq::payroll {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;

namespace {

// The handler already in the slot is moved into the new closure and runs first, so handlers run in
// the order they were attached. If an earlier one throws, the added one does not run: a guard
// attached first can therefore stop those after it. An empty slot is allowed.
void appendHandler(DataSet::Handler& slot, DataSet::Handler added) {
    auto previous = std::move(slot);
    slot = [previous = std::move(previous), added = std::move(added)](DataSet& d) {
        if (previous)
            previous(d);
        added(d);
    };
}

// The setup is repeated after each open and does nothing when the query lacks the field. The name
// is copied into a QString first, so the stored lambda does not depend on the caller's pointer.
void onOpenField(QueryDataSet& ds, const char* name, std::function<void(Field&)> setup) {
    const QString fieldName = QString::fromLatin1(name);
    zq::db::chainAfterOpen(ds, [fieldName, setup = std::move(setup)](DataSet& d) {
        if (Field* f = d.findField(fieldName))
            setup(*f);
    });
}

// A missing field and a null both give 0, which the callers below read as "no id" or "not set".
int intValue(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The words are kept untranslated and go through the translation at each use, so display and typed
// input are compared in the same language.
const QString kEsmane = QStringLiteral("Esmane");
const QString kJarg = QStringLiteral("Järg");

} // namespace

// The detail queries are restricted by their master's key: vacation to suspension, and certificate
// to row to suspension. The datasets must be added before wireSuspensions runs, since that
// attaches handlers to them.
void TdmTooPalkFirma::createSuspensionDataSets() {
    const auto table = [](const char* name) { return QString::fromLatin1(name); };
    QueryDataSet& tegPuhPeat =
        addDataSet({"quTegPuhTLPeat",
                    QStringLiteral("SELECT * FROM TL_PEATUMISED WHERE TEGELIK_PUHKUS_ID = :TEG_PUHKUS_ID"),
                    table("TL_PEATUMISED"), table("TL_PEATUMINE_ID"), table("GEN_TL_PEATUMISED_ID")});
    linkDetail(tegPuhPeat, quTegelikPuhkus());
    // The certificate's rows with the suspension each produced.
    QueryDataSet& read = addDataSet(
        {"quHLRead",
         QStringLiteral("SELECT R.*, P.TL_PEATUMINE_ID, P.TL_PEAT_LIIK_KOOD FROM HAIGUSLEHE_READ R "
                        "LEFT JOIN TL_PEATUMISED P ON P.HL_RIDA_ID = R.HL_RIDA_ID "
                        "WHERE R.HL_ID = :HL_ID ORDER BY R.HL_RIDA_ALGUS, R.HL_RIDA_ID"),
         table("HAIGUSLEHE_READ"), table("HL_RIDA_ID"), table("GEN_HAIGUSLEHE_READ_ID")});
    linkDetail(read, quHaigusLehed());
    QueryDataSet& reaPeat = addDataSet(
        {"quHLRidaTLPeatum", QStringLiteral("SELECT * FROM TL_PEATUMISED WHERE HL_RIDA_ID = :HL_RIDA_ID"),
         table("TL_PEATUMISED"), table("TL_PEATUMINE_ID"), table("GEN_TL_PEATUMISED_ID")});
    // The certificate's rows are themselves the master here, so this link can be made only after
    // quHLRead has been added.
    linkDetail(reaPeat, read);
    addDataSet(
        {"quVtpKorr",
         QStringLiteral("SELECT VTP_KORR.*, ISIKUTE_POHI.ISIK_KOGUNIMI, ISIKUTE_POHI.I_K_VERSIOON "
                        "FROM VTP_KORR LEFT JOIN ISIKUTE_POHI ON ISIKUTE_POHI.I_K_ID = VTP_KORR.I_K_ID"),
         table("VTP_KORR"), table("VTP_KORR_ID"), table("GEN_VTP_KORR_ID")});
}

// Four things are attached: the guard on derived suspensions, the work done after saving, the
// error handlers and the field handlers for typed text. The order matters where a slot gets more
// than one handler, because appendHandler runs them in the order given.
void TdmTooPalkFirma::wireSuspensions() {
    // Editing and deleting share one guard. It is put on the main list and on both detail views,
    // because a derived suspension can be reached through each of them.
    for (QueryDataSet* ds : {&quTLPeatumised(), &quTegPuhTLPeat(), &quHLRidaTLPeatum()}) {
        appendHandler(ds->beforeEdit, [this](DataSet& d) { quTLPeatumisedBeforeEdit(d); });
        appendHandler(ds->beforeDelete, [this](DataSet& d) { quTLPeatumisedBeforeEdit(d); });
    }
    appendHandler(quTegelikPuhkus().afterPost, [this](DataSet& d) { quTegelikPuhkusAfterPost(d); });
    appendHandler(quTLPeatumised().afterPost, [this](DataSet& d) { quTLPeatumisedAfterPost(d); });
    appendHandler(quHLRead().afterPost, [this](DataSet& d) { quHLReadAfterPost(d); });
    appendHandler(quHLRead().afterDelete, [this](DataSet& d) { quHLReadAfterDelete(d); });
    // The kinds of certificate are opened before the certificates themselves, unless they are open
    // already.
    appendHandler(quHaigusLehed().beforeOpen, [this](DataSet&) {
        QueryDataSet& liigid = dataSet("tamHaigusLeheLiigid");
        if (!liigid.isActive())
            liigid.open();
    });
    // For quHLRead these handlers come after the ones attached above, so its own refresh work has
    // run by the time this save is called.
    for (QueryDataSet* ds : {&quVtpKorr(), &quHLRead()}) {
        appendHandler(ds->afterPost, [this](DataSet& d) { SaveChangesAfterPost(d); });
        appendHandler(ds->afterDelete, [this](DataSet& d) { SaveChangesAfterPost(d); });
        const auto handler = [this](DataSet& d, const zq::util::EZQError& e, zq::db::DataAction& a) {
            HandlePostDeleteError(d, e, a);
        };
        ds->onPostError = handler;
        ds->onDeleteError = handler;
    }

    onOpenField(quHaigusLehed(), "ESMANE_JARG", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) { quHaigusLehedESMANE_JARGGetText(x, t, d); };
        f.onSetText = [this](Field& x, const QString& t) { quHaigusLehedESMANE_JARGSetText(x, t); };
    });
    const auto algus = [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { OnAlgusKuupCheckSetText(x, t); };
    };
    const auto lopp = [this](Field& f) {
        f.onSetText = [this](Field& x, const QString& t) { OnLopuKuupCheckSetText(x, t); };
    };
    // Each dataset is paired with its start and end field. The two must not be swapped: the start
    // and the end of an absence follow different rules at the border of a confirmed period.
    for (const auto& [ds, a, l] : {std::tuple{&quTLPeatumised(), "TL_PEAT_ALGUS", "TL_PEAT_LOPP"},
                                   std::tuple{&quTegelikPuhkus(), "TP_ALGUS", "TP_LOPP"},
                                   std::tuple{&quHLRead(), "HL_RIDA_ALGUS", "HL_RIDA_LOPP"}}) {
        onOpenField(*ds, a, algus);
        onOpenField(*ds, l, lopp);
    }
}

// A suspension that came from a vacation or a certificate row may be changed only at its source,
// and the message names that source row, for example "id=15". A row with neither id was typed by
// hand and passes. If both ids were set, the vacation would be the one named.
void TdmTooPalkFirma::quTLPeatumisedBeforeEdit(DataSet& ds) {
    // The flag is raised by SetTorKanneTehtud, which must be able to mark a derived suspension
    // too.
    if (TLPeatSisemineMuutus)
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
    zq::db::abortAction();
}

// Marks the current suspension's TL_P_TOR_KANNE_OK as done or not done. Without an open list and a
// current row it does nothing; a kind of suspension with no TOR_TL_PEAT_KOOD raises an error
// before anything is changed.
void TdmTooPalkFirma::SetTorKanneTehtud(bool tehtud) {
    QueryDataSet& ds = quTLPeatumised();
    if (!ds.isActive() || ds.isEmpty())
        return;
    zq::db::Query q(
        GetTransaction(),
        QStringLiteral("SELECT TOR_TL_PEAT_KOOD FROM TL_PEATUMISE_LIIGID WHERE TL_PEAT_LIIK_KOOD = :K"));
    q.setParam(QStringLiteral("K"), ds.value(QStringLiteral("TL_PEAT_LIIK_KOOD")));
    q.execute();
    if (q.eof() || q.value(0).toString().trimmed().isEmpty())
        throw zq::util::EZQError(_("TÖR kanne pole vajalik"));
    const int uus = tehtud ? 1 : 0;
    // A null counts as 0 here, so taking the mark off a row that never had one changes nothing and
    // posts nothing.
    if (intValue(ds, "TL_P_TOR_KANNE_OK") == uus)
        return;
    // A row already being edited only gets the new value, and its post stays with whoever began
    // the edit. From browse state the method does both the edit and the post itself.
    const bool sirvis = ds.state() == zq::db::DataSetState::Browse;
    // The flag must be up before edit(), since that call sets off the guard. It is lowered on both
    // the normal and the failing path; left up, it would open every derived suspension to direct
    // changes.
    TLPeatSisemineMuutus = true;
    try {
        if (sirvis)
            ds.edit();
        ds.setValue(QStringLiteral("TL_P_TOR_KANNE_OK"), uus);
        if (sirvis)
            ds.post();
    } catch (...) {
        TLPeatSisemineMuutus = false;
        throw;
    }
    TLPeatSisemineMuutus = false;
}

// A typed suspension takes the person's shifts inside it (and lets go of
// those it no longer covers), committed with the row.
void TdmTooPalkFirma::quTLPeatumisedAfterPost(DataSet& ds) {
    // Linking the shifts needs both the suspension and the person, and an id of 0 means that one
    // of them is not there.
    const int id = intValue(ds, "TL_PEATUMINE_ID");
    const int iKId = intValue(ds, "I_K_ID");
    if (id == 0 || iKId == 0)
        return;
    // The shifts are linked before the save below, so one commit covers the row and its shifts. A
    // suspension without an end date passes an invalid QDate as its end.
    SeoGraafikPeatumisega(id, iKId, ds.value(QStringLiteral("TL_PEAT_ALGUS")).toDate(),
                          ds.value(QStringLiteral("TL_PEAT_LOPP")).toDate(), GetTransaction());
    SaveChangesAfterPost(ds);
}

// The database wrote the suspension with the vacation; the committed state
// is shown in the detail.
void TdmTooPalkFirma::quTegelikPuhkusAfterPost(DataSet&) {
    // A closed detail is left closed and reads the current state when it is next opened.
    if (quTegPuhTLPeat().isActive())
        quTegPuhTLPeat().requery();
}

void TdmTooPalkFirma::quHLReadAfterPost(DataSet&) {
    QString liik;
    // A missing or blank parameter only brings a warning. The row has been posted by now, so
    // nothing is refused and the save below still takes place.
    if (!MainData().GetSetupParamStr(QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT"), liik) ||
        liik.trimmed().isEmpty())
        zq::util::getUserDialogs().ShowMessage(
            zq::util::MessageKind::Warning,
            _("Parameeter '%1' väärtustamata!").arg(QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT")), QString());
    // Saving and refreshing the certificate are the same after a post as after a delete, so the
    // delete handler is called directly. The suspension detail is read again only after that save.
    quHLReadAfterDelete(quHLRead());
    if (quHLRidaTLPeatum().isActive())
        quHLRidaTLPeatum().requery();
}

// The certificate's first day, last day and day count follow its rows.
void TdmTooPalkFirma::quHLReadAfterDelete(DataSet&) {
    // The save comes before the refresh, so the certificate is read back with its rows' change
    // already saved. The refresh needs a current certificate and is skipped without one.
    SaveChangesAfterPost(quHLRead());
    if (quHaigusLehed().isActive() && !quHaigusLehed().isEmpty())
        quHaigusLehed().refreshRecord();
}

// 0 and 1 show as the translated words, null as empty text, and an unexpected number as itself.
void TdmTooPalkFirma::quHaigusLehedESMANE_JARGGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    const int v = field.asInteger();
    text = v == 0 ? _(kEsmane) : v == 1 ? _(kJarg) : QString::number(v);
}

// Typed text may be the number or any beginning of the word, in either case: "es" gives 0 and "j"
// gives 1. Empty text clears the field. Text that fits neither word leaves the field as it was,
// without a message.
void TdmTooPalkFirma::quHaigusLehedESMANE_JARGSetText(Field& field, const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty())
        field.clear();
    else if (t == u'0' || _(kEsmane).toUpper().startsWith(t))
        field.setValue(0);
    else if (t == u'1' || _(kJarg).toUpper().startsWith(t))
        field.setValue(1);
}

namespace {

// Only shows the warning; the caller must return without touching the field. An empty or
// unreadable date appears as '' in the message.
void refuseDate(const QDate& uus) {
    const QString kuup = uus.isValid() ? uus.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Warning,
                                           _("Sobimatu kuupäev '%1'").arg(kuup) + QStringLiteral(": ") +
                                               _("palgaperiood on lukustatud!"),
                                           QString());
}

} // namespace

// The date is checked as it is typed, against the value the field still holds. A refused date
// leaves the old value standing. With January confirmed, a start of 10.01 cannot be changed to
// 15.01, while typing 10.01 again is accepted.
void TdmTooPalkFirma::OnAlgusKuupCheckSetText(Field& field, const QString& text) {
    const QDate uus = LoeKuupaev(text);
    const QDate vana = field.isNull() ? QDate() : field.asDate();
    if (!VoibAlgusKuupMuuta(uus, vana)) {
        refuseDate(uus);
        return;
    }
    // An invalid date empties the field, but only after the check above has agreed to the start
    // being removed.
    if (uus.isValid())
        field.setValue(uus);
    else
        field.clear();
}

// Works as the start date does, but with the rule for ends. Emptying the field makes the absence
// open-ended, so the check refuses it when the old end lies in a confirmed period.
void TdmTooPalkFirma::OnLopuKuupCheckSetText(Field& field, const QString& text) {
    const QDate uus = LoeKuupaev(text);
    const QDate vana = field.isNull() ? QDate() : field.asDate();
    if (!VoibLopuKuupMuuta(uus, vana)) {
        refuseDate(uus);
        return;
    }
    if (uus.isValid())
        field.setValue(uus);
    else
        field.clear();
}

} // namespace zq::payroll
