/*
 * Answers lookups for banks, own accounts, transaction kinds, item groups and a range of small
 * classifiers, each in a modal list. A picker gets the LookupRequest from the broker, opens or
 * reuses a data set, places the list by the typed text and returns the key, with the name and
 * extra values written into the request only on acceptance. Lists that differ just in data set,
 * fields and caption are table rows served by common code; the others have functions of their own.
 * Many data sets are shared with the main data or the broker, so their open state and position
 * outlast a pick. Pickers on the warehouse main data return an empty key while it is absent.
 */
#include "registers/register_pickers_classifiers.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_loan.h"
#include "core/util/code_names.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmattddoctypes.h"
#include "registers/fmfirpangakontod.h"
#include "registers/fmpangad.h"
#include "registers/fmpartgruplist.h"
#include "registers/register_list.h"
#include "ui/framework/fmlihteditlist.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QLineEdit>

namespace zq::registers {

using zq::ui::LookupRequest;

namespace {

QString pickBank(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, LookupRequest& request) {
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    TfmPangad list(services, nullptr, tr, false, administratorOnlyMode(dm));
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    // The flag is set when the text should count as a code: "767" does by its digits, "pank" only
    // if the request says its key is a code, and an empty text never does.
    list.searchTyped(text, !text.isEmpty() && (request.keyIsCode || zq::util::isDigitsOnly(text)));
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    request.extra1 = list.ResultRiigiKood;
    return list.ResultKey;
}

// The own accounts over the main data module's account dataset, on its own
// transaction, positioned on the account whose id is typed. With a bank
// file's number the list shows it in "Otsitav:", for the user to find or
// record the account that carries it.
QString pickOwnAccount(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                       LookupRequest& request, bool imported) {
    TfmFirPangaKontod list(services);
    // The order matters: the helper prepares the list on the main data's accounts, then the mode
    // is set and the search declared done, and only after that is the row located.
    openFirPangaKontod(list, dm);
    zq::db::QueryDataSet& accounts = dm.banks().quFirPangaKontod();
    list.SetMode(administratorOrOwnEmployeeMode(dm));
    list.SearchDone();
    if (imported) {
        // The imported number is shown as it came, untrimmed and read-only; it does not move the
        // list, because it need not match any account yet.
        QLineEdit* edOtsitav = addSearchEdit(list, QStringLiteral("edOtsitav"), zq::util::_("Otsitav:"));
        edOtsitav->setText(request.searchText);
        edOtsitav->setReadOnly(true);
    } else if (const QString id = request.searchText.trimmed(); zq::util::isDigitsOnly(id)) {
        // Text that is not all digits skips this step, and the list opens on whatever row it
        // already stands on.
        accounts.locate(QStringLiteral("PKONTO_ID"), id.toInt());
    }
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResPKontoNr;
    request.extra1 = list.ResPangaNimi;
    request.extra2 = list.ResPKontoNrImp;
    return list.ResultKey;
}

} // namespace

// Lets the user choose a transaction kind from the broker's shared data set, which is borrowed,
// filtered for the pick and then unfiltered again. The two output pointers may be null, and they
// are written only when the user accepts. A cancel returns an empty key.
QString PickTehLiik(zq::ui::TWindowServices& services, zq::lookup::TdmOtsija& broker, const QString& text,
                    zq::db::Transaction* tr, bool ainultAktiivsed, int filter, QString* nimi,
                    QString* pvkKood) {
    zq::ledger::TdmZQMainData& dm = broker.MainData();
    if (!tr)
        tr = &dm.trBaasAndmed();
    zq::db::QueryDataSet& ds = broker.quLUTehLiik();
    // The broker's list reads in the caller's transaction for this pick only.
    const zq::db::TransactionLoan loan(ds, tr);
    broker.TehLiikAinultAktiivsed = ainultAktiivsed;
    // The sign of one number chooses between two filters, so at most one of them is non-zero. A
    // filter of 3 gives usage 3 and document class 0; -7 gives usage 0 and document class 7; 0
    // leaves both off.
    broker.TehLiikKasutusFilter = filter > 0 ? filter : 0;
    broker.TehLiikDokKlassFilter = filter < 0 ? -filter : 0;
    // With both numbers at 0 and active-only off the data set is shown whole. Any one of the three
    // conditions is enough to switch the filter on.
    const bool filtered = broker.TehLiikKasutusFilter != 0 || broker.TehLiikDokKlassFilter != 0 ||
                          broker.TehLiikAinultAktiivsed;
    QString caption = zq::util::_("Tehinguliigid");
    // Only the usage filter is named in the caption; a document class or active-only filter leaves
    // the plain title.
    if (broker.TehLiikKasutusFilter > 0)
        caption += QStringLiteral(": ") + zq::util::GetAktiLiikNimi(broker.TehLiikKasutusFilter);
    if (!ds.isActive())
        ds.open();
    // The broker's three filter fields are set before this point, so the filter comes on with the
    // values of this pick and not of the previous one.
    ds.setFiltered(filtered);
    QString key;
    // The window lives inside the block, so it is gone before the filter is lifted on either way
    // out. The transaction loan was declared earlier in the function and therefore ends last.
    try {
        zq::ui::TfmLihtValikuList list(services, nullptr, &ds, caption, QStringLiteral("TEH_LIIK_KOOD"),
                                       QStringLiteral("TEH_LIIK_NIMI"), text.trimmed(), true, QString());
        if (list.exec() == QDialog::Accepted) {
            key = list.ResultKey.trimmed();
            if (nimi)
                *nimi = list.ResultName;
            // This comes from the data set's current row and not from the window's results, so it
            // relies on the list standing on the chosen kind when it closes.
            if (pvkKood)
                *pvkKood = ds.value(QStringLiteral("PVK_KOOD")).toString().trimmed();
        }
    } catch (...) {
        // The data set belongs to the broker and is used again, so the filter must come off on an
        // exception too, or the next user of it would find rows hidden.
        ds.setFiltered(false);
        throw;
    }
    ds.setFiltered(false);
    return key;
}

namespace {

// A central classifier from the simple pick list: every row, the typed
// text located in the key column.
QString pickSimple(zq::ui::TWindowServices& services, zq::db::QueryDataSet& ds, const QString& caption,
                   const char* keyField, const char* nameField, LookupRequest& request) {
    // The data set is opened on first use and left open, so later picks work on the rows already
    // read.
    if (!ds.isActive())
        ds.open();
    zq::ui::TfmLihtValikuList list(services, nullptr, &ds, caption, QString::fromLatin1(keyField),
                                   QString::fromLatin1(nameField), request.searchText.trimmed(), true,
                                   QString());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

// The item accounting classes of the company's chart kind: a name typed
// places the list on the first class whose name starts with it, a number
// is located as the class's id.
QString pickArtKontKlass(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                         LookupRequest& request) {
    zq::db::QueryDataSet& ds = dm.classifiers().quArtKontKlassid();
    if (!ds.isActive())
        ds.open();
    const QString text = request.searchText.trimmed();
    // An empty text counts as an id and not as a name, so nothing is located by name for it.
    const bool byName = !text.isEmpty() && !zq::util::isDigitsOnly(text);
    // Typing "kau" stands on a class named "Kaubad" whatever the letter case. The result of locate
    // is not checked: without a match the list still opens for a manual choice.
    if (byName)
        ds.locate(QStringLiteral("ART_KONT_KLASS_NIMI"), text,
                  zq::db::LocateOption::CaseInsensitive | zq::db::LocateOption::PartialKey);
    // After a search by name the window gets no text and its locate flag is off, so that it keeps
    // the row found above. For "12" it gets the text with the flag on and looks for the id itself.
    zq::ui::TfmLihtValikuList list(services, nullptr, &ds, zq::util::_("Artikliklassi valik"),
                                   QStringLiteral("ART_KONT_KLASS_ID"), QStringLiteral("ART_KONT_KLASS_NIMI"),
                                   byName ? QString() : text, !byName, QString());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey.trimmed();
}

QString pickPartGrupp(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                      LookupRequest& request) {
    // Without the warehouse main data no window is shown, and the caller sees the same empty key
    // as after a cancel.
    if (!services.dmLaduMainData)
        return {};
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    TfmPartGrupList list(services, nullptr, readOnlyRightMode(dm), tr);
    list.AfterConstruction();
    list.searchTyped(request.searchText.trimmed());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

// Within the group given, in the user's mode; without one every group's
// subgroups read-only, the chosen one's group written back as the context.
QString pickPartAlamGrupp(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                          LookupRequest& request, const QString& group) {
    if (!services.dmLaduMainData)
        return {};
    zq::db::Transaction* tr = request.transaction ? request.transaction : &dm.trBaasAndmed();
    const QString groupCode = group.trimmed();
    // The trimmed group decides the mode, so a group of blanks only counts as no group and makes
    // the list read-only.
    TfmPartAlamGrupList list(services, nullptr, groupCode.isEmpty() ? kModeReadOnly : readOnlyRightMode(dm),
                             tr);
    // Both fields are set before AfterConstruction and the search, so the list knows its scope
    // from the start. A given group such as "A1" limits it; an empty one turns on the listing over
    // all groups.
    list.KoikGrupid = groupCode.isEmpty();
    list.GrupiKood = groupCode;
    list.AfterConstruction();
    list.searchTyped(request.searchText.trimmed());
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    // GrupiKood carries the group in and, when none was given, the chosen row's group out. With a
    // given group the context is left alone, since the caller already knows it.
    if (groupCode.isEmpty())
        request.contextText = list.GrupiKood.trimmed();
    return list.ResultKey;
}

// Read-only over the warehouse main data's kinds: all are listed first, then
// the list is placed on the kind whose id was typed.
QString pickAttdDocType(zq::ui::TWindowServices& services, LookupRequest& request) {
    if (!services.dmLaduMainData)
        return {};
    // The request's transaction is passed on as it is, possibly null; unlike the group lists
    // above, nothing is put in its place here.
    TfmAttdDocTypes list(services, nullptr, request.transaction, false, kModeReadOnly);
    list.AfterConstruction();
    list.RunQuery(false);
    if (const QString id = request.searchText.trimmed(); !id.isEmpty())
        list.locateId(id);
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

// One read-only choice list as data. The data set is given as a function and not as a reference,
// so the main data is asked for it only when the picker runs.
struct SimpleList {
    const char* operation;
    zq::db::QueryDataSet& (*dataSet)(zq::maindata::TdmMainData&);
    const char* caption;
    const char* keyField;
    const char* nameField;
    // When false, the caption is shown exactly as written in the table and not passed through
    // translation.
    bool translated;
};

// The central classifier lists, and the company's sales taxes.
zq::db::QueryDataSet& istatTehLiigid(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quIntraStatTehLiik();
}
zq::db::QueryDataSet& incoterms(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quIncoterms();
}
zq::db::QueryDataSet& transpordiLiigid(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quTranspordiLiigid();
}
zq::db::QueryDataSet& knYhikud(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quArtKnYhikud();
}
zq::db::QueryDataSet& seotuseLiigid(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quSeotuseLiigid();
}
// Taken from the company's lists, while the other accessors here go to the classifiers; the common
// signature hides that difference from the table.
zq::db::QueryDataSet& myygiMaksud(zq::maindata::TdmMainData& dm) {
    return dm.companyLists().quMyygiMaksud();
}
zq::db::QueryDataSet& torTootamLiigid(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quTorTootamLiigid();
}
zq::db::QueryDataSet& yhinguVormid(zq::maindata::TdmMainData& dm) {
    return dm.classifiers().quYhinguVormYld();
}

// Each operation is the name the picker is installed under, so renaming one here cuts off the
// callers that ask for it.
const SimpleList kSimpleLists[] = {
    {"PickIstatTehLiik", &istatTehLiigid, "INTRASTAT tehinguliigid", "ISTAT_TEH_LIIK_KOOD",
     "ISTAT_TEH_LIIK_NIMI", true},
    {"PickIncoterm", &incoterms, "Tarneklauslid (Incoterms)", "INCOTERM_KOOD", "INCOTERM_NIMI", true},
    {"PickTranspLiik", &transpordiLiigid, "Transpordiliigid", "TRANSP_LIIK_ID", "TRANSP_LIIK_NIMI", true},
    {"PickKnYhik", &knYhikud, "Artikli KN ühiku valik", "KN_YHIK_KOOD", "KN_MOOTYHIK", true},
    {"PickSeotuseLiik", &seotuseLiigid, "Seotuseliigid", "SEOTUSELIIK_ID", "SEOTUSELIIK_NIMI", true},
    {"PickMyygiMaks", &myygiMaksud, "Müügimaksu liigid", "MM_KOOD", "MM_NIMI", true},
    {"PickTorTootamiseLiik", &torTootamLiigid, "TÖR töötamise liigid", "TOR_TOOT_LIIK_ID",
     "TOR_TOOT_LIIK_NIMI", true},
    // The legal forms' caption stays as it is in every language.
    {"PickYhinguVorm", &yhinguVormid, "Ühingu vorm", "YHINGU_VORM_KOOD", "YHINGU_VORM_NIMI", false},
};

// The classifiers of a person's due diligence, kept by the company in
// small editable lists of the warehouse main data.
struct EditableList {
    const char* operation;
    // A pointer to a member function, so that the table can exist before there is a warehouse main
    // data object to call it on.
    zq::db::QueryDataSet& (zq::ledger::TdmLaduMainData::*dataSet)();
    const char* caption;
    const char* keyField;
    const char* nameField;
    // Passed to the edit window as its last argument; only the PickKliendiLiikEp row sets it.
    bool keyEditable;
};

const EditableList kEditableLists[] = {
    {"PickKliendiLiikEp", &zq::ledger::TdmLaduMainData::quLiisKliendiLiikEp, "Kliendi liik EP",
     "KLIENDI_LIIK_EP_ID", "KLIENDI_LIIK_EP_NIMI", true},
    {"PickIsikuTegevusala", &zq::ledger::TdmLaduMainData::quLiisIsikuTegevusAla, "Isiku tegevusala",
     "ISIK_TEG_ALA_ID", "ISIK_TEG_ALA_NIMI", false},
    {"PickIsikuSissetulekuLiik", &zq::ledger::TdmLaduMainData::quLiisIsikuSissetulekuLiik,
     "Isiku sissetuleku liik", "ISIK_SISSETULEK_LIIK_ID", "ISIK_SISSETULEK_LIIK_NIMI", false},
    {"PickIsikuKuuSissetulek", &zq::ledger::TdmLaduMainData::quLiisIsikuKuuSissetulek,
     "Isiku kuusissetuleku liik", "ISIK_KUUSISSETULEK_ID", "ISIK_KUUSISSETULEK_NIMI", false},
    {"PickMyygituluAastas", &zq::ledger::TdmLaduMainData::quLiisMyygiTuluAastas, "Müügitulu aastas liik",
     "MYYGITULU_AASTAS_ID", "MYYGITULU_AASTAS_NIMI", false},
};

} // namespace

// Only registers the pickers: no data set is opened and no window is built until one of them is
// called. The lambdas hold the broker, its main data and the services by pointer or reference, so
// these must live as long as the pickers can be called.
void installClassifierPickers(zq::lookup::TdmOtsija& broker, zq::ui::TWindowServices& services) {
    zq::lookup::TdmOtsija* otsija = &broker;
    zq::ledger::TdmZQMainData* dm = &broker.MainData();
    broker.setPicker(QStringLiteral("PickPank"), [dm, &services](LookupRequest& request, const QString&) {
        return pickBank(services, *dm, request);
    });
    broker.setPicker(QStringLiteral("PickFirPangaKonto"),
                     [dm, &services](LookupRequest& request, const QString&) {
                         return pickOwnAccount(services, *dm, request, false);
                     });
    broker.setPicker(QStringLiteral("PickFirPangaKontoImp"),
                     [dm, &services](LookupRequest& request, const QString&) {
                         return pickOwnAccount(services, *dm, request, true);
                     });
    // Through the kinds: the context id filters, active-only off.
    broker.setPicker(QStringLiteral("PickTehLiik"),
                     [otsija, &services](LookupRequest& request, const QString&) {
                         // The request's own fields are handed over as the outputs, so the name
                         // and the PVK_KOOD value land there directly and stay untouched on a
                         // cancel. A negative context id selects by document class.
                         return PickTehLiik(services, *otsija, request.searchText, request.transaction, false,
                                            request.contextId, &request.name, &request.extra1);
                     });
    broker.setPicker(QStringLiteral("PickPartGrupp"),
                     [dm, &services](LookupRequest& request, const QString&) {
                         return pickPartGrupp(services, *dm, request);
                     });
    broker.setPicker(QStringLiteral("PickPartAlamGrupp"),
                     [dm, &services](LookupRequest& request, const QString& group) {
                         return pickPartAlamGrupp(services, *dm, request, group);
                     });
    broker.setPicker(QStringLiteral("PickArtKontKlass"),
                     [dm, &services](LookupRequest& request, const QString&) {
                         return pickArtKontKlass(services, *dm, request);
                     });
    // The function dimension lives with the warehouse main data, which the
    // program hands on after the pickers are installed.
    broker.setPicker(QStringLiteral("PickDimFunction"), [&services](LookupRequest& request, const QString&) {
        // The pointer is read at each call, not at installation, so the picker starts to work once
        // the module is set. QString() is spelled out because a lambda without a declared return
        // type needs the same type from each return.
        if (!services.dmLaduMainData)
            return QString();
        return pickSimple(services, services.dmLaduMainData->quDimFun(), QStringLiteral("Funktsioon"),
                          "DIM_FUNCTION_CODE", "DIM_FUNCTION_NAME", request);
    });
    broker.setPicker(QStringLiteral("PickAttdDocType"), [&services](LookupRequest& request, const QString&) {
        return pickAttdDocType(services, request);
    });
    for (const EditableList& list : kEditableLists) {
        // The captured reference is to an element of the constant table, which lives as long as
        // the program, and not to anything local to the loop.
        broker.setPicker(
            QString::fromLatin1(list.operation), [&services, &list](LookupRequest& request, const QString&) {
                if (!services.dmLaduMainData)
                    return QString();
                // The stored member function is called on the warehouse main data here, after the
                // null check, and yields the data set the window edits.
                zq::ui::TfmLihtEditList window(
                    services, nullptr, &(services.dmLaduMainData->*list.dataSet)(),
                    QString::fromUtf8(list.caption), QString::fromLatin1(list.keyField),
                    QString::fromLatin1(list.nameField), request.searchText.trimmed(), list.keyEditable);
                // The edit window needs this call before exec, as the larger register lists do;
                // the simple choice window is run straight after its constructor.
                window.AfterConstruction();
                if (window.exec() != QDialog::Accepted)
                    return QString();
                request.name = window.ResultName;
                return window.ResultKey.trimmed();
            });
    }
    for (const SimpleList& simple : kSimpleLists) {
        broker.setPicker(QString::fromLatin1(simple.operation),
                         [dm, &services, &simple](LookupRequest& request, const QString&) {
                             // The caption is worked out at each pick and not at installation, so
                             // it follows the translation in force when the list opens.
                             const QString caption = simple.translated ? zq::util::_(simple.caption)
                                                                       : QString::fromUtf8(simple.caption);
                             return pickSimple(services, simple.dataSet(*dm), caption, simple.keyField,
                                               simple.nameField, request);
                         });
    }
}

} // namespace zq::registers
