// The stock-document window's follow-up commands: the "Tu&leta" menu of
// derived, counter and same-kind documents, the next document of a
// transaction process, the moves to the base, derived, extra-cost and order
// documents, the order-row link, the history and action log, the stock of
// a row's item and the item label job.
#include "warehouse/stockdocs_ui/fmldokmdi.h"

#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/docdesc/dokdescsets.h"
#include "ui/framework/fmlihtvalikulist.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/maindata/otsijaladu.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace zq::stockdocs {

using zq::db::Field;
using zq::util::_;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace {

// Creates a submenu and hangs it under the parent menu. QMenu::addMenu does not take ownership of
// a menu passed to it, so the owner widget is the one that deletes it.
QMenu* subMenu(QWidget* owner, QMenu* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(QString::fromLatin1(name));
    parent->addMenu(menu);
    return menu;
}

// Whether the item lies under the menu, directly or inside one of its group
// submenus.
bool liesUnder(const QAction* item, const QMenu* menu) {
    // The climb follows QObject parents, not the nesting seen on screen. A group submenu counts
    // only if it was created with the menu as its parent object; those made by subMenu() have the
    // window as parent instead.
    for (const QObject* w : item->associatedObjects())
        for (const QObject* p = w; p; p = p->parent())
            if (p == menu)
                return true;
    return false;
}

} // namespace

// Creates the menus and connects the handlers. BuildTuletaMenu, whose name differs only in the
// first letter, later fills the document type submenus and decides what is visible; it uses the
// pointers set here without checking them, so this method must come first.
void TfmLDokMDI::buildTuletaMenu() {
    mnuTuletaDok = new QMenu(_("Tu&leta"), this);
    mnuTuletaDok->setObjectName(QStringLiteral("mnuTuletaDok"));
    Dokument1->addSeparator();
    Dokument1->addMenu(mnuTuletaDok);
    mnuTehingTNextDok = mnuTuletaDok->addAction(_("Tee järgmine dokument"));
    mnuTehingTNextDok->setObjectName(QStringLiteral("mnuTehingTNextDok"));
    zq::ui::connectGuarded(mnuTehingTNextDok, &QAction::triggered, this,
                           [this] { mnuTehingTNextDokClick(); });
    // This separator and the one before the counter documents are kept as members because
    // BuildTuletaMenu hides them when there is nothing to separate.
    mnuSepTuletaDokBefore = mnuTuletaDok->addSeparator();
    mnTuletaLaoDok = subMenu(this, mnuTuletaDok, "mnTuletaLaoDok", _("Laodokument"));
    mnTuletaKassaDok = subMenu(this, mnuTuletaDok, "mnTuletaKassaDok", _("Kassadokument"));
    msepTuletaVastuBefore = mnuTuletaDok->addSeparator();
    mnuTuletaVastuDok = subMenu(this, mnuTuletaDok, "mnuTuletaVastuDok", _("Vastandtehing"));
    mnTuletaVastuLaoDok = subMenu(this, mnuTuletaVastuDok, "mnTuletaVastuLaoDok", _("Laodokument"));
    mnTuletaVastuKassaDok = subMenu(this, mnuTuletaVastuDok, "mnTuletaVastuKassaDok", _("Kassadokument"));
    // Created without a place in any menu. BuildTuletaMenu adds it to the end of mnTuletaLaoDok
    // once that submenu has been filled.
    mnuTeeSamaLiikiDok = new QMenu(_("Tee samat liiki dokument"), this);
    mnuTeeSamaLiikiDok->setObjectName(QStringLiteral("mnuTeeSamaLiikiDok"));
    mnuTeeSamaLiigilineKoopia = mnuTeeSamaLiikiDok->addAction(_("Koopia"));
    mnuTeeSamaLiigilineKoopia->setObjectName(QStringLiteral("mnuTeeSamaLiigilineKoopia"));
    mnuUusTyhiSamaLiigiline = mnuTeeSamaLiikiDok->addAction(_("Uus tühi dokument"));
    mnuUusTyhiSamaLiigiline->setObjectName(QStringLiteral("mnuUusTyhiSamaLiigiline"));
    // Both actions share one handler, which tells them apart by pointer. The action pointer is
    // captured by value because the loop variable is gone when the user clicks.
    for (QAction* a : {mnuTeeSamaLiigilineKoopia, mnuUusTyhiSamaLiigiline})
        zq::ui::connectGuarded(a, &QAction::triggered, this, [this, a] { NewLDokClick(a); });

    // Moves to related documents.
    Avaalusdokument1 = Dokument1->addAction(_("Ava alus&dokument"));
    Avaalusdokument1->setObjectName(QStringLiteral("Avaalusdokument1"));
    zq::ui::connectGuarded(Avaalusdokument1, &QAction::triggered, this, [this] { Avaalusdokument1Click(); });
    mnuAvaTuletatudDok = Dokument1->addAction(_("Ava tuletatud dokument"));
    mnuAvaTuletatudDok->setObjectName(QStringLiteral("mnuAvaTuletatudDok"));
    zq::ui::connectGuarded(mnuAvaTuletatudDok, &QAction::triggered, this,
                           [this] { mnuAvaTuletatudDokClick(); });
    mnuLisaKuluMasterid = Dokument1->addAction(_("L&isakulu edasijagamised"));
    mnuLisaKuluMasterid->setObjectName(QStringLiteral("mnuLisaKuluMasterid"));
    zq::ui::connectGuarded(mnuLisaKuluMasterid, &QAction::triggered, this,
                           [this] { mnuLisaKuluMasteridClick(); });
    // The buttons run the same handlers as the menu items, so the handlers must cope with being
    // called while the matching menu item is hidden.
    zq::ui::connectGuarded(btEelmine, &QPushButton::clicked, this, [this] { Avaalusdokument1Click(); });
    zq::ui::connectGuarded(btJargmine, &QPushButton::clicked, this, [this] { mnuAvaTuletatudDokClick(); });
    zq::ui::connectGuarded(btTehingTNextDok, &QPushButton::clicked, this,
                           [this] { mnuTehingTNextDokClick(); });

    mnuReaAlusTellimus = subMenu(this, Dokument1, "mnuReaAlusTellimus", _("Rea alustellimus"));
    mnuAvaAlusTellimus = mnuReaAlusTellimus->addAction(_("Ava alustellimus"));
    mnuAvaAlusTellimus->setObjectName(QStringLiteral("mnuAvaAlusTellimus"));
    zq::ui::connectGuarded(mnuAvaAlusTellimus, &QAction::triggered, this,
                           [this] { mnuAvaAlusTellimusClick(); });
    mnuSeostaRidaTellimuseReaga = mnuReaAlusTellimus->addAction(_("Seosta rida alustellimusega"));
    mnuSeostaRidaTellimuseReaga->setObjectName(QStringLiteral("mnuSeostaRidaTellimuseReaga"));
    zq::ui::connectGuarded(mnuSeostaRidaTellimuseReaga, &QAction::triggered, this,
                           [this] { mnuSeostaRidaTellimuseReagaClick(); });

    mnuDokAjalood1 = subMenu(this, Dokument1, "mnuDokAjalood1", _("Ajalood"));
    Ajalugu1->setText(_("Dokumendi muudatuste ajalugu"));
    // The two actions exist already; adding them here only gives them a place in this submenu and
    // does not change their owner.
    mnuDokAjalood1->addAction(Ajalugu1);
    mnuDokAjalood1->addAction(Toimingutelogi1);
    zq::ui::connectGuarded(Ajalugu1, &QAction::triggered, this, [this] { Ajalugu1Click(); });
    zq::ui::connectGuarded(Toimingutelogi1, &QAction::triggered, this, [this] { Toimingutelogi1Click(); });

    auto* laojaagid = new QAction(_("Artikli laojäägid"), this);
    laojaagid->setObjectName(QStringLiteral("mnuRowLaojaagid"));
    laojaagid->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    // With this context Ctrl+J works only while the rows grid or a child of it has the focus,
    // which is why the action is added to the grid and not to a menu.
    laojaagid->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grRead->addAction(laojaagid);
    zq::ui::connectGuarded(laojaagid, &QAction::triggered, this, [this] { ShowRowLaojaagid(); });
    zq::ui::connectGuarded(pgVaheLehed, &QTabWidget::currentChanged, this,
                           [this](int) { pgVaheLehedChange(); });
}

// Works in a fixed order: fill the four type submenus, see which are empty, set the visibility,
// then append the same-kind submenu. Appending it before the emptiness check would make the stock
// submenu look filled even with no document types in it.
void TfmLDokMDI::BuildTuletaMenu() {
    // The choice callback keeps the menu pointer, because newLDokFromMenu works out from the
    // submenu whether a counter document is wanted. Without a host the submenus are left as they
    // are.
    const auto stock = [this](QMenu* menu, bool reverse) {
        if (m_services.host)
            m_services.host->BuildDokTypeMenu(*menu, 2, m_formDesc.dokTyypKood, 2, m_formDesc.tellOpt,
                                              reverse, [this, menu](int i) { newLDokFromMenu(menu, i); });
    };
    // The cash variant has no need to look at the menu: the reverse flag is captured and passed
    // straight on to NewRDokFromDok.
    const auto cash = [this](QMenu* menu, bool reverse) {
        if (m_services.host)
            m_services.host->BuildDokTypeMenu(*menu, 1, m_formDesc.dokTyypKood, 2, m_formDesc.tellOpt,
                                              reverse, [this, reverse](int i) {
                                                  if (m_services.host)
                                                      m_services.host->NewRDokFromDok(i, this, reverse);
                                              });
    };
    stock(mnTuletaLaoDok, false);
    cash(mnTuletaKassaDok, false);
    stock(mnTuletaVastuLaoDok, true);
    cash(mnTuletaVastuKassaDok, true);
    const bool process = m_services.dmZQMainData.MakseTEttemTehing();
    mnuTehingTNextDok->setVisible(process);
    // Read after the filling and before anything else is appended. QMenu::isEmpty looks at visible
    // actions only, so a submenu holding nothing but hidden actions counts as empty too.
    const bool lao = !mnTuletaLaoDok->isEmpty(), kassa = !mnTuletaKassaDok->isEmpty();
    const bool vastuLao = !mnTuletaVastuLaoDok->isEmpty(), vastuKassa = !mnTuletaVastuKassaDok->isEmpty();
    mnTuletaLaoDok->menuAction()->setVisible(lao);
    mnTuletaKassaDok->menuAction()->setVisible(kassa);
    mnTuletaVastuLaoDok->menuAction()->setVisible(vastuLao);
    mnTuletaVastuKassaDok->menuAction()->setVisible(vastuKassa);
    mnuTuletaVastuDok->menuAction()->setVisible(vastuLao || vastuKassa);
    // The line is drawn only between two groups that both have content. With lao and vastuKassa
    // true it shows; with only the counter submenus filled it stays hidden.
    msepTuletaVastuBefore->setVisible((lao || kassa) && (vastuLao || vastuKassa));
    const bool any = lao || kassa || vastuLao || vastuKassa;
    mnuSepTuletaDokBefore->setVisible(any);
    // A transaction process alone is enough to show the menu, since the next-document item lives
    // in it. With no document types and process true, the menu still appears.
    mnuTuletaDok->menuAction()->setVisible(any || process);
    if (mnuTuletaDok->menuAction()->isVisible()) {
        // "Tee samat liiki dokument" at the end of the stock documents.
        mnTuletaLaoDok->addSeparator()->setObjectName(QStringLiteral("msepTeeSamaLiikiDok"));
        mnTuletaLaoDok->addMenu(mnuTeeSamaLiikiDok);
        // The submenu may have been hidden above for being empty. It now holds the same-kind
        // submenu, so it is shown again: with lao false and kassa true, both submenus end up
        // visible.
        mnTuletaLaoDok->menuAction()->setVisible(true);
    }
    int place = 0;
    posting::LDokDescSet& set = m_services.dokDescSets.stockSet();
    // The descriptions are compared by address, so m_formDesc has to be an element of this very
    // set to be found. For a description that is not found or not active, place stays 0; in the
    // inactive case the two actions are hidden below.
    for (int i = 0; i < set.Count(); ++i)
        if (&set.at(i) == &m_formDesc)
            place = m_formDesc.aktiivne ? i : 0;
    for (QAction* a : {mnuTeeSamaLiigilineKoopia, mnuUusTyhiSamaLiigiline}) {
        // NewLDokClick reads this index back from the action as the type of the document to make.
        a->setData(place);
        a->setVisible(m_formDesc.aktiivne);
        // An active type that may not be composed by hand keeps its items visible but greyed.
        a->setEnabled(m_formDesc.kasitsiKoostatav);
    }
    mnuTeeSamaLiikiDok->menuAction()->setVisible(m_formDesc.aktiivne);
}

void TfmLDokMDI::newLDokFromMenu(QMenu* menu, int typeIndex) {
    // The submenu the choice came from decides the reverse flag: only mnTuletaVastuLaoDok gives a
    // counter document.
    if (m_services.host)
        m_services.host->NewLDok(typeIndex, this, menu == mnTuletaVastuLaoDok, false, false, QString(), 0, 0);
}

void TfmLDokMDI::NewLDokClick(QAction* item) {
    if (!item || !m_services.host)
        return;
    const int typeIndex = item->data().toInt();
    // An empty document is asked for with a null source window and every flag false. The copy
    // below passes this window and sets the copy flag instead, which is the main difference
    // between the two items.
    if (item == mnuUusTyhiSamaLiigiline) {
        m_services.host->NewLDok(typeIndex, nullptr, false, false, false, QString(), 0, 0);
        return;
    }
    m_services.host->NewLDok(typeIndex, this, liesUnder(item, mnTuletaVastuLaoDok),
                             item == mnuTeeSamaLiigilineKoopia, false, QString(), 0, 0);
}

void TfmLDokMDI::NewRDokClick(QAction* item) {
    // The type index comes from the action's data, and the reverse flag from whether the action
    // lies under the cash submenu of counter documents.
    if (item && m_services.host)
        m_services.host->NewRDokFromDok(item->data().toInt(), this, liesUnder(item, mnTuletaVastuKassaDok));
}

// Makes the next document of the transaction process in stages: confirm if this document is
// unpaid, let the user choose the next kind, find the document to build on, then create the new
// one from this window or from a separately opened engine. Each early return before the creation
// leaves everything as it was.
void TfmLDokMDI::mnuTehingTNextDokClick() {
    zq::ledger::TdmLaduMainData* ladu = m_services.dmLaduMainData;
    if (!m_services.dmZQMainData.MakseTEttemTehing() || !ladu || !m_desktop)
        return;
    const int headId = GetHeadId();
    // The question comes up only for a document not fully paid, and its default answer is No, so
    // pressing Enter without reading makes nothing.
    if (!ladu->IsDokMakstud(headId) &&
        !getUserDialogs().askYesNo(
            _("Käesoleva dokumendi summa on katmata. Kas soovite sellegipoolest järgmist dokumenti teha?"),
            _("Kinnita"), zq::util::DialogAnswer::No))
        return;
    int reaNum = 0, vastuDok = 0;
    QString seisNimi;
    const QString kood = ladu->ChooseNextTehLiik(headValue(QStringLiteral("TEHING_T_ID")).toInt(),
                                                 headText(QStringLiteral("TEH_LIIK_KOOD")).trimmed(), &reaNum,
                                                 &vastuDok, &seisNimi);
    // An empty code means that no next kind was chosen, and the command ends without a message.
    if (kood.isEmpty() || !m_services.host)
        return;
    int side = vastuDok, partId = 0, partKohtId = 0;
    // The part ids start at 0 and are passed by pointer for the call to fill. They are used only
    // when this window itself is the source.
    const int basis = ladu->FindViimaneSamaPooleDok(headValue(QStringLiteral("TEHING_ID")).toInt(), side,
                                                    reaNum, &partId, &partKohtId);
    posting::LDokDescSet& set = m_services.dokDescSets.stockSet();
    posting::LDokFullDesc* desc = set.Find({ladu->GetDokTyypKood(kood, 2), kood, 2});
    // A chosen kind without a description is reported as an error, because the new document could
    // not be given a type.
    if (!desc)
        throw zq::util::EZQError(_("Puudub tehinguliigi '%1' kirjeldus").arg(kood));
    int place = -1;
    // NewLDok takes an index, while Find returns a pointer, so the set is searched for the element
    // with the same address.
    for (int i = 0; i < set.Count(); ++i)
        if (&set.at(i) == desc)
            place = i;
    // With no basis found, or with this document as the basis, the open window serves as the
    // source. For headId 120, a basis of 0 or 120 ends here, while 95 goes on to open document 95
    // separately.
    if (basis < 1 || basis == headId) {
        m_services.host->NewLDok(place, this, side == 1, false, true, seisNimi, partId, partKohtId);
        return;
    }
    // The basis is another document of the transaction: opened for the copy
    // in an engine of its own, which goes when the new document is made.
    QString baseTyyp, baseTehLiik;
    auto* otsija = dynamic_cast<zq::warehouse::TdmOtsijaLadu*>(&m_services.dmOtsija);
    // Stays null when the basis document's type cannot be looked up. The description of the new
    // document then stands in for it, both for the engine and for the order option.
    posting::LDokFullDesc* baseDesc = nullptr;
    if (otsija && otsija->GetLDokTyyp(basis, baseTyyp, baseTehLiik))
        baseDesc = m_services.dokDescSets.findStock(baseTyyp, baseTehLiik);
    TdmLDokDesktop temp(m_services.dmZQMainData, m_services.dmOtsija);
    temp.SetLaduMainData(ladu);
    temp.SetDokDescSets(&m_services.dokDescSets);
    // The kind has to be selected before OpenDok, since the engine is newly made and has no
    // description of its own yet.
    temp.SelectTehLiik(baseDesc ? *baseDesc : *desc);
    const int rc = temp.OpenDok(basis);
    // Any result other than 0 stops the command with the engine's own text, before a new document
    // is begun.
    if (rc != 0)
        throw zq::util::EZQError(temp.GetResultText(rc));
    // The temporary engine is passed open and closed only after the call returns, so its rows and
    // head can be read while the new document is being made.
    m_services.host->NewLDokFrom(place, temp, baseDesc ? baseDesc->tellOpt : desc->tellOpt, side == 1,
                                 seisNimi);
    temp.CloseDok();
}

void TfmLDokMDI::Avaalusdokument1Click() {
    // The visibility of the menu item doubles as the "has a base document" flag, kept by
    // updateTuletaControls. The btEelmine button stays enabled without a base, and this is the
    // message it then leads to.
    if (!Avaalusdokument1->isVisible()) {
        getUserDialogs().Info(_("Alusdokument puudub"), _("Teade"));
        return;
    }
    if (!m_services.host)
        return;
    const int id = headValue(QStringLiteral("ALUSDOK_ID")).toInt();
    // The class of the base document picks the opener: 1 goes to OpenRDok, 2 to OpenLDok. Any
    // other value, including a null read as 0, opens nothing.
    switch (headValue(QStringLiteral("ALUSDOK_KLASS")).toInt()) {
    case 1:
        m_services.host->OpenRDok(id);
        break;
    case 2:
        m_services.host->OpenLDok(id);
        break;
    default:
        break;
    }
}

void TfmLDokMDI::mnuAvaTuletatudDokClick() {
    if (!m_desktop || !m_services.host)
        return;
    const int id = m_desktop->ValiTuletatudDok();
    // The result has three meanings: negative means there are no derived documents and says so, 0
    // ends silently, and a positive value is the id to open.
    if (id < 0)
        getUserDialogs().Info(_("Tuletatud dokumendid puuduvad"), _("Teade"));
    else if (id > 0)
        m_services.host->OpenLDok(id);
}

void TfmLDokMDI::mnuLisaKuluMasteridClick() {
    if (!m_desktop || !m_services.host)
        return;
    zq::db::QueryDataSet& list = m_desktop->quMasterID();
    // Closes the dataset on every way out, including the early returns and exceptions. The dialog
    // is declared after it and so is destroyed first, while the list is still open.
    struct Closer {
        zq::db::QueryDataSet& ds;
        ~Closer() { ds.close(); }
    } closer{list};
    list.open();
    if (list.isEmpty()) {
        getUserDialogs().Info(_("Dokumenti pole lisakuluks edasi jagatud"), windowTitle());
        return;
    }
    zq::ui::TfmValikuListYksKoik choice(m_services.window, this, &list,
                                        windowTitle() + _(": lisakulu edasijagamised"),
                                        QStringLiteral("OMANIK_ID"), QStringLiteral("DOK_TEG_NIMI"),
                                        QString(), false, QStringLiteral("LDokLisaKuluMasterid"));
    choice.setAllCaption(_("Ava &kõik"));
    // The button is looked up by its object name. If it is not found, the dialog simply keeps its
    // own caption and default.
    if (auto* ok = choice.findChild<QPushButton*>(QStringLiteral("btOk"))) {
        ok->setText(_("&Ava"));
        ok->setDefault(true);
    }
    const int answer = choice.exec();
    if (answer == zq::ui::TfmValikuListYksKoik::ResultAll) {
        // Every listed document, in the list's order.
        QList<int> ids;
        // The ids are collected before the first document is opened, so the walk through the
        // dataset is finished by the time other windows start to load.
        for (list.first(); !list.eof(); list.next())
            ids << list.fieldByName(QStringLiteral("OMANIK_ID")).asInteger();
        for (int id : std::as_const(ids))
            m_services.host->OpenLDok(id);
        return;
    }
    if (answer != QDialog::Accepted)
        return;
    // Text that is not a number becomes 0 here, and the check below then opens nothing.
    const int id = choice.ResultKey.trimmed().toInt();
    if (id > 0)
        m_services.host->OpenLDok(id);
}

void TfmLDokMDI::mnuAvaAlusTellimusClick() {
    if (!m_desktop || !m_services.host || !m_desktop->quLDokRead().isActive())
        return;
    const auto order =
        m_desktop->GetTellDokData(m_desktop->quLDokRead().value(QStringLiteral("TELL_REA_NUM")).toInt());
    // An order is opened only if the engine finds one for the row's number, and the window goes to
    // that order row, not just to the document. A row without an order does nothing.
    if (order)
        m_services.host->OpenLDokAtRow(order->LDokHeadId, order->LDokReadId);
}

void TfmLDokMDI::mnuSeostaRidaTellimuseReagaClick() {
    if (!m_desktop || !m_desktop->quLDokRead().isActive())
        return;
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    // Linking needs a row with an item and a document whose order option has delivery 1, the same
    // condition that shows the submenu in updateTuletaControls.
    if (rows.value(QStringLiteral("ART_ID")).toString().trimmed().isEmpty() ||
        !zq::util::IsTellOptDelivery(1, m_formDesc.tellOpt))
        return;
    const QString old = rows.fieldByName(QStringLiteral("TELL_REA_NUM")).asString();
    // The dialog starts with the present number, and the old value is kept apart to tell whether
    // the user changed anything.
    QString text = old;
    if (!zq::util::MyInputQuery(_("Tarnerea sidumine tellimusega"), _("Sisestage rea alustellimuse number"),
                                text))
        return;
    // Clearing the field does not remove the link: an empty answer is treated like an unchanged
    // one. With old = "57", both "" and " 57 " end here.
    if (text.trimmed().isEmpty() || text.trimmed() == old.trimmed())
        return;
    const int reaNum = m_desktop->SeostaTellimuseReaga(text, 1);
    // Only a positive number is written to the row. A negative one gives the "no suitable order"
    // message, and 0 ends quietly.
    if (reaNum < 1) {
        if (reaNum < 0)
            getUserDialogs().Info(_("Ei leidnud sobivat tellimust"), windowTitle());
        return;
    }
    // A row already being edited must not be put into edit mode again. The post below then saves
    // the user's other pending changes of that row together with the link.
    if (!rows.isEditing())
        rows.edit();
    rows.setValue(QStringLiteral("TELL_REA_NUM"), reaNum);
    rows.post();
}

void TfmLDokMDI::Ajalugu1Click() {
    const int headId = GetHeadId();
    auto* otsija = dynamic_cast<zq::warehouse::TdmOtsijaLadu*>(&m_services.dmOtsija);
    if (headId <= 0 || !otsija || !m_desktop || !m_services.host)
        return;
    int versioon = 0;
    // The version number comes back through the pointer, beside the chosen id. A result of 0 or
    // less opens nothing.
    const int chosen = otsija->ChooseLDokVersion(headId, m_desktop->trKanne(), false, &versioon);
    if (chosen > 0)
        m_services.host->OpenLDokVersion(chosen, versioon);
}

void TfmLDokMDI::Toimingutelogi1Click() {
    if (!m_desktop || GetHeadId() <= 0)
        return;
    zq::db::QueryDataSet& log = m_desktop->quLDokLog();
    // The log is open only while the list is shown. The list is declared later and so goes first,
    // before this closes the dataset under it.
    struct Closer {
        zq::db::QueryDataSet& ds;
        ~Closer() { ds.close(); }
    } closer{log};
    log.open();
    zq::ui::TfmLihtValikuList list(m_services.window, this, &log, _("Toimingute logi: ") + windowTitle(),
                                   QString(), QString(), QString(), false,
                                   QStringLiteral("LDokToimingulogi"));
    list.exec();
}

void TfmLDokMDI::ShowRowLaojaagid() {
    if (!m_desktop || !m_desktop->quLDokRead().isActive())
        return;
    zq::db::QueryDataSet& rows = m_desktop->quLDokRead();
    const QString artId = rows.value(QStringLiteral("ART_ID")).toString().trimmed();
    if (artId.isEmpty())
        return;
    const zq::journal::ArtData* art = m_desktop->Caches().GetArtData(artId);
    // An item unknown to the cache is treated like one not kept in stock: both give the message
    // and show no stock.
    if (!art || !art->LADUSTATUD) {
        getUserDialogs().Info(_("Artikkel '%1' ei ole ladustatav").arg(artId), windowTitle());
        return;
    }
    int ladu = -1;
    // The first warehouse above 0 wins, in this order: the row's source, the head's source, the
    // row's destination, the head's destination. With no source on the row and 3 in the head, ladu
    // becomes 3 and the destinations are not looked at. If none is set, -1 is passed on.
    for (const auto& [ds, field] : {std::pair<zq::db::DataSet*, const char*>{&rows, "LAHTE_LADU"},
                                    {&m_desktop->quLDokHead(), "LAHTE_LADU"},
                                    {&rows, "SIHT_LADU"},
                                    {&m_desktop->quLDokHead(), "SIHT_LADU"}}) {
        // A field the dataset does not have is skipped like a null one, so the search goes on to
        // the next candidate.
        const Field* f = ds->findField(QLatin1String(field));
        if (f && !f->isNull() && f->asInteger() > 0) {
            ladu = f->asInteger();
            break;
        }
    }
    if (m_services.host)
        m_services.host->ShowArtLaojaagid(artId, *rows.transaction(), ladu);
}

void TfmLDokMDI::mnuArtPrnJobClick() {
    // The live rows dataset of the engine is handed over, not a copy, together with the window
    // title as the job's name.
    if (m_services.host && m_desktop)
        m_services.host->StartArtPrnJob(GetHeadId(), windowTitle(), m_desktop->quLDokRead());
}

// The follow-up commands by state, base document and order option.
void TfmLDokMDI::updateTuletaControls(int s) {
    // The menu and the next-document button share one condition, states 0 and 2, and have to be
    // changed together.
    mnuTuletaDok->setEnabled(s == 0 || s == 2);
    btTehingTNextDok->setEnabled(s == 0 || s == 2);
    const bool hasBase = headOpen() && !headValue(QStringLiteral("ALUSDOK_ID")).isNull();
    Avaalusdokument1->setEnabled(hasBase);
    // Avaalusdokument1Click tests this visibility to decide whether a base exists, so hiding the
    // item for another reason would also make the button report that there is none.
    Avaalusdokument1->setVisible(hasBase);
    // The button tells when there is no base.
    btEelmine->setEnabled(headOpen());
    btJargmine->setEnabled(s >= 0);
    mnuReaAlusTellimus->menuAction()->setVisible(zq::util::IsTellOptDelivery(1, m_formDesc.tellOpt));
    mnuArtPrnJob->setVisible(m_services.host && zq::util::IsTellOptDelivery(3, m_formDesc.tellOpt));
    // The submenu is usable as long as one of its two actions is. Their enabled states must
    // therefore be set before this method runs.
    mnuDokAjalood1->setEnabled(Ajalugu1->isEnabled() || Toimingutelogi1->isEnabled());
}

} // namespace zq::stockdocs
