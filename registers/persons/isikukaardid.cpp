/*
 * Holds the person-card datasets of an open company and the code lists they use, checks a card's
 * funded-pension data against a queried answer, and writes employment-register entries to a file.
 * Cards run in a company transaction, code lists in a read-only one on the central base. When a
 * card dataset opens, BindKaardiVaeljad puts captions and text handlers on its fields. The pension
 * check reads the card into a TIKPInfo, compares it with the answer and may write that back to the
 * row; the register methods fill a TTorKirje and pass it to writeTorKirje.
 */
#include "registers/persons/isikukaardid.h"

#include "core/db/column_captions.h"
#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

#include <map>

namespace zq::persons {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

const QString kCrLf2 = QStringLiteral("\r\n\r\n");

// Built once, on the first call. The same captions serve as field labels and, through label(), as
// the names of missing values in error messages.
const std::map<QString, QString>& kaardiLabels() {
    static const std::map<QString, QString> labels = {
        {QStringLiteral("I_K_ID"), QStringLiteral("Isiku_ID")},
        {QStringLiteral("VERSIOON"), QStringLiteral("Ver")},
        {QStringLiteral("STATE"), QStringLiteral("Seisund")},
        {QStringLiteral("EESNIMI"), QStringLiteral("Eesnimi")},
        {QStringLiteral("PERENIMI"), QStringLiteral("Perenimi")},
        {QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("Nimi")},
        {QStringLiteral("ISIKUKOOD"), QStringLiteral("Isikukood")},
        {QStringLiteral("SYNNIAEG"), QString::fromUtf8("Sünniaeg")},
        {QStringLiteral("TOOSUHE_ALATES"), QString::fromUtf8("Töötab_alates")},
        {QStringLiteral("TOOSUHTE_LOPP"), QString::fromUtf8("Töösuhte_lõpp")},
        {QStringLiteral("TL_LOPET_LIIK_KOOD"), QString::fromUtf8("Lõpetamise_liik")},
        {QStringLiteral("TOR_TOOT_LIIK_ID"), QString::fromUtf8("TÖR_Töötamise_Liik")},
        {QStringLiteral("TOR_TOOT_ID"), QString::fromUtf8("TÖR_ID")},
        {QStringLiteral("MUUDAT_JOUST_ALATES"), QString::fromUtf8("Muudat.jõust.alates")},
        {QStringLiteral("MUUDAT_KIRJELDUS"), QStringLiteral("Muudatuste kirjeldus")},
        {QStringLiteral("MUUDAT_POHJUS"), QString::fromUtf8("MuutmisPõhjus")},
        {QStringLiteral("MADE"), QStringLiteral("Tehtud")},
        {QStringLiteral("MADE_BY"), QStringLiteral("Tegija")},
        {QStringLiteral("DELETED"), QStringLiteral("Kustutatud")},
        {QStringLiteral("DELETED_BY"), QStringLiteral("Kustutaja")},
        {QStringLiteral("KOG_PENS_ALATES"), QStringLiteral("Kogumispension_alates")},
        {QStringLiteral("KOG_PENS_KUNI"), QStringLiteral("Kogumispension_kuni")},
        {QStringLiteral("KOG_PENS_MAAR"), QString::fromUtf8("Kogumispensioni_määr_%")},
        {QStringLiteral("KOG_PENS_ERI_1"), QString::fromUtf8("Kp avaldus §67.1 (4)")},
        {QStringLiteral("KOG_PENS_ERI_2"), QString::fromUtf8("Kp avaldus §67.2 (1)")},
        {QStringLiteral("KOG_PENS_ERI_3"), QString::fromUtf8("Kp avaldus §67.3 (1)")},
        {QStringLiteral("ISIKU_SEOS_LIIK"), QStringLiteral("Isiku_liik")},
        {QStringLiteral("PALK_YLEK_SULAS"), QStringLiteral("Palk_sularahas")},
        {QStringLiteral("ON_RESIDENT"), QStringLiteral("Resident")},
        {QStringLiteral("TOOKOHT_RIIGIS"), QString::fromUtf8("Töökoht_riigis")},
        {QStringLiteral("JUHATUSE_LIIGE"), QStringLiteral("Juhatuse_liige")},
        {QStringLiteral("NOUKOGU_LIIGE"), QString::fromUtf8("Nõukogu_liige")},
    };
    return labels;
}

QString label(const char* column) {
    const auto& labels = kaardiLabels();
    const auto it = labels.find(QString::fromLatin1(column));
    return it == labels.end() ? QString::fromLatin1(column) : it->second;
}

// A date that is set: valid and after day 0 of the calendar the stored
// dates count from.
bool isDay(const QVariant& v) {
    // Day 0 itself, which a stored zero turns into, counts as not set; the day after it is the
    // first one accepted.
    const QDate d = v.toDate();
    return !v.isNull() && d.isValid() && d > QDate(1899, 12, 30);
}

// A missing column, a null and day 0 all come back as an invalid QDate, so callers test isValid()
// and can pass datasets that lack the column.
QDate dayOf(DataSet& ds, const char* column) {
    const Field* f = ds.findField(QString::fromLatin1(column));
    return f && isDay(f->value()) ? f->asDate() : QDate();
}

QString textOf(DataSet& ds, const char* column) {
    const Field* f = ds.findField(QString::fromLatin1(column));
    return f ? f->asString().trimmed() : QString();
}

// Zero stands for a missing column, a null and a stored 0 alike; callers treat the three the same.
int intOf(DataSet& ds, const char* column) {
    const Field* f = ds.findField(QString::fromLatin1(column));
    return f && !f->isNull() ? f->asInteger() : 0;
}

zq::util::UserDialogs& dialogs() {
    return zq::util::getUserDialogs();
}

} // namespace

TdmIsikuKaardid::TdmIsikuKaardid(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : QObject(owner)
    , m_dm(dmZQMainData) {
    // Checked before anything is created, so a refusal leaves no transaction or dataset behind.
    if (!dmZQMainData.isFirmaOpen())
        throw EZQError(_("Firma ei ole avatud"));
    // Both transactions must exist before createDataSets, which hands them to the datasets by
    // reference. No-wait makes a lock conflict fail at once instead of holding up the window.
    m_tr = std::make_unique<zq::db::Transaction>(dmZQMainData.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait());
    m_trKesk = std::make_unique<zq::db::Transaction>(dmZQMainData.GetKeskbaas(),
                                                     zq::db::TransactionOptions::readCommittedReadOnly());
    createDataSets();
    // The five code lists without a caller-set parameter open right away. The card datasets and
    // the two job datasets stay closed here; the history and the single job still need their id.
    m_quHaridusTasemedL->open();
    m_quIsikuDokLiigidL->open();
    m_quTLLopetamLiigidL->open();
    m_quTLPeatumLiigidL->open();
    m_quTooTasuLiigidL->open();
}

// The datasets leave their transactions before these go.
TdmIsikuKaardid::~TdmIsikuKaardid() {
    for (QueryDataSet* ds :
         {m_quIsikuKaardid.get(), m_quIsikuKaardidMdi.get(), m_quIsikuKaardiAjalugu.get(),
          m_quHaridusTasemedL.get(), m_quIsikuDokLiigidL.get(), m_quTLLopetamLiigidL.get(),
          m_quTLPeatumLiigidL.get(), m_quTooTasuLiigidL.get(), m_quAmetidL.get(), m_quOtsiAmet.get()}) {
        // Errors are swallowed for each dataset separately: an exception leaving a destructor
        // would end the program, and one failed close must not keep the rest from being detached.
        try {
            ds->close();
        } catch (...) {
        }
        ds->setTransaction(nullptr);
    }
    try {
        // A transaction still active is committed, so changes posted but not yet committed are
        // kept rather than rolled back.
        if (m_tr->isActive())
            m_tr->commit();
    } catch (...) {
    }
}

void TdmIsikuKaardid::createDataSets() {
    const auto make = [](zq::db::Transaction& tr, const QString& sql) {
        return std::make_unique<QueryDataSet>(tr, sql);
    };
    // Each version of a card is a row of its own, so a person with three versions appears three
    // times, in version order.
    m_quIsikuKaardid = make(*m_tr, QStringLiteral("SELECT * FROM ISIKU_KAARDID ORDER BY PERENIMI, EESNIMI, "
                                                  "I_K_ID, VERSIOON"));
    m_quIsikuKaardid->setObjectName(QStringLiteral("quIsikuKaardid"));
    m_quIsikuKaardidMdi =
        make(*m_tr, QStringLiteral("SELECT * FROM ISIKU_KAARDID ORDER BY PERENIMI, EESNIMI"));
    m_quIsikuKaardidMdi->setObjectName(QStringLiteral("quIsikuKaardidMdi"));
    // The list changes only the funded-pension columns of the row's version.
    zq::db::UpdateSql mdi;
    mdi.modifySql = QStringLiteral(
        "UPDATE ISIKU_KAARDID SET KOG_PENS_ALATES = :KOG_PENS_ALATES, KOG_PENS_KUNI = :KOG_PENS_KUNI, "
        "KOG_PENS_ERI_1 = :KOG_PENS_ERI_1, KOG_PENS_ERI_2 = :KOG_PENS_ERI_2, KOG_PENS_ERI_3 = "
        ":KOG_PENS_ERI_3 "
        "WHERE I_K_ID = :OLD_I_K_ID AND VERSIOON = :OLD_VERSIOON");
    // A refresh asks for the person's highest version, not the row's own: with versions 1, 2 and 3
    // stored, a refreshed row shows version 3.
    mdi.refreshSql =
        QStringLiteral("SELECT FIRST 1 * FROM ISIKU_KAARDID WHERE I_K_ID = :I_K_ID ORDER BY VERSIOON DESC");
    m_quIsikuKaardidMdi->setUpdateSql(mdi);
    m_quIsikuKaardiAjalugu =
        make(*m_tr, QStringLiteral("SELECT I_K_ID, VERSIOON, STATE, MADE, MADE_BY, MUUDAT_JOUST_ALATES, "
                                   "MUUDAT_KIRJELDUS, MUUDAT_POHJUS, DELETED, DELETED_BY FROM ISIKU_KAARDID "
                                   "WHERE I_K_ID = :I_K_ID ORDER BY VERSIOON"));
    m_quIsikuKaardiAjalugu->setObjectName(QStringLiteral("quIsikuKaardiAjalugu"));
    for (QueryDataSet* ds :
         {m_quIsikuKaardid.get(), m_quIsikuKaardidMdi.get(), m_quIsikuKaardiAjalugu.get()}) {
        // This assignment replaces any handler already there, so it has to come before the chained
        // one below, which would otherwise be lost.
        ds->afterOpen = [this](DataSet& d) { BindKaardiVaeljad(d); };
    }
    // The person cards list shows the person, the employment and the funded
    // pension by the cards' captions.
    zq::db::chainAfterOpen(*m_quIsikuKaardidMdi, [this](DataSet& d) {
        zq::db::showGridColumns(d, cardColumns(false));
        // Only this list swaps the termination code for its name on opening; for the other card
        // datasets BindKaardiVaeljad adds just an input check to that column.
        ShowLopetamiseLiigiNimi(d);
    });

    zq::db::Transaction& kesk = *m_trKesk;
    m_quHaridusTasemedL =
        make(kesk, QStringLiteral("SELECT HARID_TASE_KOOD, HARID_TASE_NIMI FROM HARIDUSTASE_LIIGID "
                                  "ORDER BY HARID_TASE_KOOD"));
    m_quIsikuDokLiigidL = make(
        kesk,
        QStringLiteral("SELECT ISIK_DOK_KOOD, ISIK_DOK_NIMI FROM ISIK_DOK_LIIGID ORDER BY ISIK_DOK_KOOD"));
    // The termination grounds of the company's regulating country.
    m_quTLLopetamLiigidL =
        make(kesk, QStringLiteral("SELECT TL_LOPET_LIIK_KOOD, TL_LOPET_LIIK_NIMI, TOR_TL_LOPET_KOOD "
                                  "FROM TL_LOPETAM_LIIGID WHERE RIIGI_KOOD = :RIIGI_KOOD "
                                  "ORDER BY TL_LOPET_LIIK_KOOD"));
    QString riik = m_dm.GetFirmaRegulRiigiKood().trimmed();
    // The parameter has to be set here, because the constructor opens this list right after
    // createDataSets. A blank country code falls back to EE.
    m_quTLLopetamLiigidL->setParam(QStringLiteral("RIIGI_KOOD"),
                                   riik.isEmpty() ? QStringLiteral("EE") : riik);
    m_quTLPeatumLiigidL =
        make(kesk, QStringLiteral("SELECT TL_PEAT_LIIK_KOOD, TL_PEAT_LIIK_NIMI, TOR_TL_PEAT_KOOD "
                                  "FROM TL_PEATUM_LIIGID ORDER BY TL_PEAT_LIIK_KOOD"));
    m_quTooTasuLiigidL = make(kesk, QStringLiteral("SELECT T_TASU_LIIK_KOOD, T_TASU_LIIK_NIMI FROM "
                                                   "TOOTASU_LIIGID ORDER BY T_TASU_LIIK_KOOD"));
    // The common head of both job queries; its trailing blank lets a WHERE or an ORDER BY be
    // appended. One query fetches a job by its id, the other lists them all for searching.
    const QString amet =
        QStringLiteral("SELECT A.AMET_ID, T.AMET_KOOD, T.AMET_TYYP_NIMETUS, A.AMET_NIMI FROM AMETID A "
                       "JOIN AMETI_TYYBID T ON T.AMET_KOOD = A.AMET_KOOD ");
    m_quAmetidL = make(kesk, amet + QStringLiteral("WHERE A.AMET_ID = :AMET_ID"));
    m_quOtsiAmet = make(kesk, amet + QStringLiteral("ORDER BY T.AMET_KOOD, A.AMET_NIMI"));
    // These seven share the read-only transaction, through which an edit could not be stored
    // anyway.
    for (QueryDataSet* ds :
         {m_quHaridusTasemedL.get(), m_quIsikuDokLiigidL.get(), m_quTLLopetamLiigidL.get(),
          m_quTLPeatumLiigidL.get(), m_quTooTasuLiigidL.get(), m_quAmetidL.get(), m_quOtsiAmet.get()})
        ds->setReadOnly(true);
}

// The ground of an ended employment reads by its name, as the card's
// combo shows it.
void TdmIsikuKaardid::ShowLopetamiseLiigiNimi(DataSet& ds) {
    // The names come from the list filtered by the company's country, so a ground of another
    // country has no name to be found there.
    if (Field* f = ds.findField(QStringLiteral("TL_LOPET_LIIK_KOOD")))
        zq::db::showCodeByName(*f, *m_quTLLopetamLiigidL, QStringLiteral("TL_LOPET_LIIK_KOOD"),
                               QStringLiteral("TL_LOPET_LIIK_NIMI"));
}

void TdmIsikuKaardid::SetIsikuKaardiLabels(DataSet& ds) {
    // Columns the dataset lacks are skipped, so one map serves the full card and the ten-column
    // history alike.
    for (const auto& [name, text] : kaardiLabels())
        if (Field* f = ds.findField(name))
            f->setDisplayLabel(text);
}

// Works on whatever columns the opened dataset has. The handlers capture this module, so the
// fields must not ask for texts after it is gone; the destructor closes the datasets for that
// reason too.
void TdmIsikuKaardid::BindKaardiVaeljad(DataSet& ds) {
    SetIsikuKaardiLabels(ds);
    const auto bindGet = [&ds](const char* name, Field::GetTextHandler handler) {
        if (Field* f = ds.findField(QString::fromLatin1(name)))
            f->onGetText = std::move(handler);
    };
    bindGet("STATE", [this](Field& f, QString& t, bool d) { OnStateGetText(f, t, d); });
    bindGet("MUUDAT_POHJUS", [this](Field& f, QString& t, bool d) { OnMuudatPohjusGetText(f, t, d); });
    bindGet("MUUDAT_KIRJELDUS",
            [this](Field& f, QString& t, bool d) { quIsikuKaardiAjaluguMUUDAT_KIRJELDUSGetText(f, t, d); });
    bindGet("ISIKU_SEOS_LIIK",
            [this](Field& f, QString& t, bool d) { quIsikuKaardidISIKU_SEOS_LIIKGetText(f, t, d); });
    for (const char* flag : {"KOG_PENS_ERI_1", "KOG_PENS_ERI_2", "KOG_PENS_ERI_3", "ON_RESIDENT",
                             "TOOKOHT_RIIGIS", "JUHATUSE_LIIGE", "NOUKOGU_LIIGE", "PALK_YLEK_SULAS"})
        bindGet(flag, [this](Field& f, QString& t, bool d) { OnBoolJahEiGetText(f, t, d); });
    // These codes are checked as they are typed in; their displayed text is left alone here.
    for (const char* code : {"HARID_TASE_KOOD", "ISIK_DOK_KOOD", "TL_LOPET_LIIK_KOOD"})
        if (Field* f = ds.findField(QString::fromLatin1(code)))
            f->onSetText = [this](Field& fl, const QString& t) { OnKoodSetText(fl, t); };
}

// --- field texts ---------------------------------------------------------------

void TdmIsikuKaardid::OnKoodSetText(Field& field, const QString& text) {
    m_dm.OnSetInputTextCheck(field, text);
}

void TdmIsikuKaardid::OnDateFieldSetText(Field& field, const QString& text) {
    m_dm.OnDateFieldSetText(field, text);
}

void TdmIsikuKaardid::OnNumericFieldSetText(Field& field, const QString& text) {
    m_dm.OnNumericFieldSetText(field, text);
}

void TdmIsikuKaardid::quIsikuKaardiAjaluguMUUDAT_KIRJELDUSGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    text = field.asString();
    // Every line break or tab becomes one blank, so the description fits a single grid line; a CR
    // LF pair leaves two blanks. Only the displayed copy changes, not the stored value.
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
}

void TdmIsikuKaardid::OnStateGetText(Field& field, QString& text, bool) {
    text = field.isNull() ? QString() : zq::maindata::TdmMainData::GetDokStateNimi(field.asInteger());
}

void TdmIsikuKaardid::OnMuudatPohjusGetText(Field& field, QString& text, bool) {
    // Null counts as 0, and codes other than 1 and 2 show as empty text.
    const int reason = field.isNull() ? 0 : field.asInteger();
    text = reason == 1 ? _("Täiendused") : reason == 2 ? _("Vigane") : QString();
}

void TdmIsikuKaardid::quIsikuKaardidISIKU_SEOS_LIIKGetText(Field& field, QString& text, bool) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    const int kind = field.asInteger();
    // An unknown kind shows its number, so a 5 reads "5" and stays visible instead of passing for
    // one of the named kinds.
    text = kind == 0 ? _("Töötaja") : kind == 1 ? _("Muu") : QString::number(kind);
}

void TdmIsikuKaardid::OnBoolJahEiGetText(Field& field, QString& text, bool displayText) {
    m_dm.OnBoolJahEiGetText(field, text, displayText);
}

TIsikuReaStiil TdmIsikuKaardid::IsikudListReaStiil(DataSet& ds, bool selected, const QDate& today) {
    TIsikuReaStiil style;
    const bool deleted = intOf(ds, "STATE") == 2;
    const QDate end = dayOf(ds, "TOOSUHTE_LOPP");
    const QDate monthStart(today.year(), today.month(), 1);
    // An ended employment is struck through only from the month after its end: on 15 March an end
    // of 28 February is struck, while one of 10 March stays plain until April.
    style.labiKriipsutatud = deleted || (end.isValid() && end < monthStart);
    // A selected row is not greyed, even if deleted; the strike-through still marks it.
    style.hall = deleted && !selected;
    return style;
}

// --- funded pension --------------------------------------------------------------

void TdmIsikuKaardid::KaardiKogumPensInfo(DataSet& ds, TIKPInfo& info) const {
    // Reset first, so that nothing of an earlier card survives the early returns; a card without a
    // personal code yields the bare defaults.
    info = TIKPInfo{};
    const QString code = textOf(ds, "ISIKUKOOD");
    if (code.isEmpty())
        return;
    info.IsikuKood = code;
    info.Kehtiv = true;
    const QDate start = dayOf(ds, "KOG_PENS_ALATES");
    // Without a start date the card counts as valid but not joined. Its end date and application
    // flags are then not read, so leftovers in those columns do not reach the comparison.
    if (!start.isValid())
        return;
    info.Liitunud = true;
    info.AlgusKuup = start;
    const QDate end = dayOf(ds, "KOG_PENS_KUNI");
    if (end.isValid()) {
        info.OnLopp = true;
        info.LoppKuup = end;
    }
    info.Avaldus2010 = intOf(ds, "KOG_PENS_ERI_1") > 0;
    info.Avaldus2014_2017 = intOf(ds, "KOG_PENS_ERI_2") > 0;
    info.Avaldus2020 = intOf(ds, "KOG_PENS_ERI_3") > 0;
}

// True means a correction was passed to RakendaKogumPensInfo. Matching data, a missing personal
// code, a failed query and a declined correction all return false, so false alone does not signal
// an error.
bool TdmIsikuKaardid::KontrolliKogumPensInfo(DataSet& ds, bool voibKorrigeerida, QStringList* tulemused,
                                             const QString& nimi, bool interaktiivne) {
    const auto listLine = [&](const QString& text) {
        // The result list is for unattended runs; in interactive mode the same outcomes appear as
        // dialogs and the list stays untouched. A line reads "* name: text".
        if (!interaktiivne && tulemused)
            tulemused->append(QStringLiteral("* ") + nimi + QStringLiteral(": ") + text);
    };
    TIKPInfo card;
    KaardiKogumPensInfo(ds, card);
    if (!card.Kehtiv) {
        if (interaktiivne)
            dialogs().Warning(_("VIGA:") + u' ' + _("Isikukood väärtustamata"), nimi);
        listLine(card.Viga);
        return false;
    }
    const TIKPInfo answer = KysiKogumPensInfo(card.IsikuKood, KogumPensTeenus);
    const QString answerText = KogumPensInfoTekst(answer);
    if (!answer.Kehtiv) {
        if (interaktiivne)
            dialogs().Error(answerText, nimi);
        listLine(answer.Viga);
        return false;
    }
    if (VordleKogumPensInfo(answer, card)) {
        if (interaktiivne)
            dialogs().Info(answerText + kCrLf2 + _("Isikukaardil on korrektsed andmed"), nimi);
        return false;
    }
    // Unattended, the caller's permission alone decides. Interactively the user must also confirm,
    // and without permission only gets a warning that the data differ.
    bool correct = voibKorrigeerida;
    if (interaktiivne) {
        QString text = answerText + kCrLf2 + _("Isikukaardil andmed erinevad");
        if (voibKorrigeerida) {
            correct = dialogs().askOkCancel(text + QStringLiteral(", ") + _("korrigeerime?"), nimi);
        } else {
            dialogs().Warning(text + u'!', nimi);
        }
    }
    if (!correct)
        return false;
    // An unattended run posts and commits at once, while an interactive one leaves the row in edit
    // state, so the user can still save or cancel it.
    RakendaKogumPensInfo(ds, !interaktiivne, answer);
    return true;
}

void TdmIsikuKaardid::RakendaKogumPensInfo(DataSet& ds, bool post, const TIKPInfo& info) {
    // An answer for a different personal code is dropped without a message. The card's code is
    // already trimmed by textOf, so both sides are compared trimmed.
    if (textOf(ds, "ISIKUKOOD") != info.IsikuKood.trimmed())
        return;
    // An edit or insert already under way is continued rather than started again.
    if (!ds.isEditing())
        ds.edit();
    Field& alates = ds.fieldByName(QStringLiteral("KOG_PENS_ALATES"));
    Field& kuni = ds.fieldByName(QStringLiteral("KOG_PENS_KUNI"));
    if (info.Liitunud) {
        if (dayOf(ds, "KOG_PENS_ALATES") != info.AlgusKuup)
            alates.setAsDate(info.AlgusKuup);
    } else if (!alates.isNull()) {
        alates.clear();
    }
    // An end date is kept only for someone who has joined and has an end; otherwise a date left on
    // the card is cleared.
    if (info.Liitunud && info.OnLopp) {
        if (dayOf(ds, "KOG_PENS_KUNI") != info.LoppKuup)
            kuni.setAsDate(info.LoppKuup);
    } else if (!kuni.isNull()) {
        kuni.clear();
    }
    const bool flags[3] = {info.Avaldus2010, info.Avaldus2014_2017, info.Avaldus2020};
    const char* const names[3] = {"KOG_PENS_ERI_1", "KOG_PENS_ERI_2", "KOG_PENS_ERI_3"};
    for (int i = 0; i < 3; ++i) {
        Field& f = ds.fieldByName(QString::fromLatin1(names[i]));
        // Someone who has not joined gets null flags, not zeros. For a joined person a flag is
        // written only when its meaning changes: a null with a false answer already counts as
        // false and stays null.
        if (!info.Liitunud)
            f.clear();
        else if ((intOf(ds, names[i]) > 0) != flags[i])
            f.setValue(flags[i] ? 1 : 0);
    }
    if (post) {
        ds.post();
        // The retaining commit makes the change permanent but keeps the transaction going, so its
        // open datasets can be used further. A dataset that is not a QueryDataSet is just posted,
        // and its commit is left to others.
        if (auto* query = qobject_cast<QueryDataSet*>(&ds);
            query && query->transaction() && query->transaction()->isActive())
            query->transaction()->commitRetaining();
    }
}

// --- employment register -------------------------------------------------------------

QString TdmIsikuKaardid::torKataloog() {
    // A directory set on the module takes precedence over the company's configured one; with
    // neither, the export stops with an error instead of writing to some default place.
    if (!TorKataloog.isEmpty())
        return TorKataloog;
    QString path;
    if (!m_dm.GetFirmaDokPath(QStringLiteral("TooReg"), 1, path, {}, true, true) || path.isEmpty())
        throw EZQError(_("Töötamise registri kannete kataloog on määramata"));
    return path;
}

QString TdmIsikuKaardid::writeTorKirje(const TTorKirje& kirje) {
    TTorRegExp writer(torKataloog(), m_dm.GetFirKood(), 0);
    try {
        // Close(true) is reached only once the record has been added; a failure closes the writer
        // with false and passes the error on, so the success message cannot appear.
        writer.AddRecord(kirje);
    } catch (...) {
        writer.Close(false);
        throw;
    }
    // Taken while the writer is still open, so the message and the result do not depend on what
    // closing does to it.
    const QString name = writer.FailiNimi();
    writer.Close(true);
    dialogs().Info(
        _("Töötamise registri kanne salvestatud faili:\r\n%s").replace(QStringLiteral("%s"), name));
    return name;
}

QString TdmIsikuKaardid::lopetamiseAluseKood(const QString& liik) {
    QueryDataSet& ds = *m_quTLLopetamLiigidL;
    // The scan moves the cursor of the shared list and leaves it on the match, or at the end if
    // there is none. Only the table's side is trimmed, so `liik` must come in trimmed; an unknown
    // code gives an empty string.
    if (!ds.isActive())
        ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        if (ds.fieldByName(QStringLiteral("TL_LOPET_LIIK_KOOD")).asString().trimmed() == liik)
            return ds.fieldByName(QStringLiteral("TOR_TL_LOPET_KOOD")).asString().trimmed();
    return {};
}

QString TdmIsikuKaardid::KoostaTorKanne(DataSet& ds, const QString& caption, const QString& ametiKood) {
    const int tootId = intOf(ds, "TOR_TOOT_ID");
    const QDate lopp = dayOf(ds, "TOOSUHTE_LOPP");
    // No register id means a first registration, even if an end date is already set. With an id,
    // the end date decides between a change and a termination.
    const QString question = tootId == 0 ? _("Koostame töötamise registreerimise kande?")
                             : !lopp.isValid()
                                 ? _("Koostame töötamise registri muutmiskande?")
                                 : _("Koostame töötamise registri kande töötamise lõpetamise kohta?");
    if (!dialogs().askOkCancel(question, caption))
        return {};
    // Start date and kind are demanded only for a first registration. The checks come after the
    // question, so declining does not bring up errors about missing data.
    if (tootId == 0) {
        if (textOf(ds, "TOR_TOOT_LIIK_ID").isEmpty())
            throw EZQError(_("%s määratama").replace(QStringLiteral("%s"), label("TOR_TOOT_LIIK_ID")));
        if (!dayOf(ds, "TOOSUHE_ALATES").isValid())
            throw EZQError(_("%s määratama").replace(QStringLiteral("%s"), label("TOOSUHE_ALATES")));
    }
    TTorKirje k;
    k.Isikukood = textOf(ds, "ISIKUKOOD");
    k.Synniaeg = dayOf(ds, "SYNNIAEG");
    k.Perenimi = textOf(ds, "PERENIMI");
    k.Eesnimi = textOf(ds, "EESNIMI");
    // The personal code alone identifies the person; without it the birth date and both names are
    // all needed, so a card with a birth date and a last name but no first name is refused.
    if (k.Isikukood.isEmpty() && (!k.Synniaeg.isValid() || k.Perenimi.isEmpty() || k.Eesnimi.isEmpty()))
        throw EZQError(_("Isikukoodi puudumisel on vajalik määrata sünniaeg, eesnimi ja perekonnanimi"));
    k.TootId = tootId;
    k.KandeLiik = tootId == 0 ? TTorKandeLiik::Registreerimine : TTorKandeLiik::Muutmine;
    k.TootamiseAlgus = dayOf(ds, "TOOSUHE_ALATES");
    k.TootamiseLiik = textOf(ds, "TOR_TOOT_LIIK_ID");
    k.AmetiKood = ametiKood.trimmed();
    // The end goes into the entry whenever it is set, also on a first registration. The card's own
    // termination code is translated to the register's, and stays empty when the list has no
    // match.
    if (lopp.isValid()) {
        k.TootamiseLopp = lopp;
        k.LopetamiseAluseKood = lopetamiseAluseKood(textOf(ds, "TL_LOPET_LIIK_KOOD"));
    }
    const Field* made = ds.findField(QStringLiteral("MADE"));
    // The timestamp is the time the card version was made, so repeating the entry for one version
    // gives the same stamp; the current time is used only when MADE is missing or null.
    k.Ajatempel = made && !made->isNull() ? made->asDateTime() : QDateTime::currentDateTime();
    return writeTorKirje(k);
}

QString TdmIsikuKaardid::KoostaTorPeatumiseKanne(DataSet& ds, const QString&) {
    const bool tl = ds.findField(QStringLiteral("TL_P_ALGUS")) != nullptr;
    const bool peat = ds.findField(QStringLiteral("TL_PEAT_ALGUS")) != nullptr; // the suspensions' table
    // Suspensions come from datasets with different column names, and the start column found tells
    // which pair to read. The start and end names must be chosen by the same test, or the dates
    // would come from different layouts.
    const QDate algus = dayOf(ds, tl ? "TL_P_ALGUS" : peat ? "TL_PEAT_ALGUS" : "PEAT_ALATES");
    const QDate lopp = dayOf(ds, tl ? "TL_P_LOPP" : peat ? "TL_PEAT_LOPP" : "PEAT_KUNI");
    if (!algus.isValid())
        throw EZQError(_("Töölepingu peatamise alguskuupäev väärtustamata"));
    // Picks the highest version already in force on the first day of the suspension: with versions
    // 1, 2 and 3 effective from January, May and September, a start on 10 June takes version 2.
    zq::db::Query q(*m_tr, QStringLiteral("SELECT FIRST 1 TOR_TOOT_ID, ISIK_KOGUNIMI FROM ISIKU_KAARDID "
                                          "WHERE I_K_ID = :I_K_ID AND MUUDAT_JOUST_ALATES <= :KUUP "
                                          "ORDER BY VERSIOON DESC"));
    q.setParam(QStringLiteral("I_K_ID"), intOf(ds, "I_K_ID"));
    q.setParam(QStringLiteral("KUUP"), algus);
    q.open();
    const bool found = q.next();
    // No matching version and a null id both become 0, which the check below turns into an error,
    // since a suspension can only be reported for a registered employment.
    const int tootId = found && !q.isNull(0) ? q.value(0).toInt() : 0;
    const QString nimi = found ? q.value(1).toString() : QString();
    // Closed before the question, so the query is not left open while the user decides; the values
    // needed are already copied.
    q.close();
    if (tootId <= 0)
        throw EZQError(_("Isiku %s määratama").replace(QStringLiteral("%s"), label("TOR_TOOT_ID")));
    if (!dialogs().askOkCancel(_("Koostame töötamise registri kande töölepingu peatumise kohta?"), nimi))
        return {};
    TTorKirje k;
    k.TootId = tootId;
    k.KandeLiik = TTorKandeLiik::Muutmine;
    // Both start fields get the same date, so the entry describes the suspension as one period
    // beginning on its first day.
    k.EsmanePeatamiseAlgus = algus;
    k.PeatamisePerioodiAlgus = algus;
    k.PeatamiseAluseKood = textOf(ds, "TOR_TL_PEAT_KOOD");
    // An open-ended suspension passes on an invalid date here; unlike the start, the end is not
    // required.
    k.PeatamisePerioodiLopp = lopp;
    k.Ajatempel = QDateTime::currentDateTime();
    return writeTorKirje(k);
}

} // namespace zq::persons
